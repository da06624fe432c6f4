<?xml version="1.0" encoding="utf-8"?>
<!-- SPDX-License-Identifier: MIT -->
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Everywhere">
        <source>Everywhere</source>
        <translation>neutral everywhere</translation>
    </message>
    <message id="OnlyNeutral">
        <source>OnlyNeutral</source>
        <translation>neutral only</translation>
    </message>
    <message id="InGerman">
        <source>InGerman</source>
        <translation>neutral in German</translation>
    </message>
</context>
</TS>
