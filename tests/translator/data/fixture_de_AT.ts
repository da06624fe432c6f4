<?xml version="1.0" encoding="utf-8"?>
<!-- SPDX-License-Identifier: MIT -->
<!DOCTYPE TS>
<TS version="2.1" language="de_AT">
<context>
    <name></name>
    <message id="Everywhere">
        <source>Everywhere</source>
        <translation>de_AT everywhere</translation>
    </message>
</context>
</TS>
