<?xml version="1.0" encoding="utf-8"?>
<!-- SPDX-License-Identifier: MIT -->
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="Everywhere">
        <source>Everywhere</source>
        <translation>de everywhere</translation>
    </message>
    <message id="InGerman">
        <source>InGerman</source>
        <translation>de in German</translation>
    </message>
</context>
</TS>
