<?xml version="1.0" encoding="utf-8"?>
<!-- SPDX-License-Identifier: MIT -->
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="Error">
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message id="Warn">
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message id="Info">
        <source>Information</source>
        <translation>Hinweis</translation>
    </message>
    <message id="Done">
        <source>Success</source>
        <translation>Erfolg</translation>
    </message>
    <message id="OfflineTitle">
        <source>No network</source>
        <translation>Kein Netzwerk</translation>
    </message>
    <message id="OfflineMessage">
        <source>The device is offline. Please check the network connection.</source>
        <translation>Das Gerät ist offline. Bitte prüfen Sie die Netzwerkverbindung.</translation>
    </message>
    <message id="PatientIdentNotFound">
        <source>No patient was found for the identifier %1.</source>
        <translation>Zur Kennung %1 wurde kein Patient gefunden.</translation>
    </message>
    <message id="PatientIdNotFound">
        <source>No patient was found with the number %1.</source>
        <translation>Mit der Nummer %1 wurde kein Patient gefunden.</translation>
    </message>
    <message id="NoCurrentPatient">
        <source>No current patient is selected.</source>
        <translation>Es ist kein aktueller Patient ausgewählt.</translation>
    </message>
    <message id="NoPatientRecord">
        <source>No patient record is available.</source>
        <translation>Es liegt kein Patientendatensatz vor.</translation>
    </message>
    <message id="ServerTooOld">
        <source>The server version %1 is older than this app requires.</source>
        <translation>Die Serverversion %1 ist älter als von dieser App benötigt.</translation>
    </message>
    <message id="LoginFailed">
        <source>Sign-in failed. Please check your user name and password.</source>
        <translation>Anmeldung fehlgeschlagen. Bitte prüfen Sie Benutzername und Passwort.</translation>
    </message>
    <message id="NotSignedIn">
        <source>You could not be signed in.</source>
        <translation>Sie konnten nicht angemeldet werden.</translation>
    </message>
    <message id="ConnectionOk">
        <source>Connection succeeded</source>
        <translation>Verbindung erfolgreich</translation>
    </message>
    <message id="ConnectFailed">
        <source>Connection failed</source>
        <translation>Verbindung fehlgeschlagen</translation>
    </message>
    <message id="AddressSaved">
        <source>The server address was saved.</source>
        <translation>Die Serveradresse wurde gespeichert.</translation>
    </message>
    <message id="AddressNotSaved">
        <source>The server address was not saved because the test failed.</source>
        <translation>Die Serveradresse wurde nicht gespeichert, da der Test fehlschlug.</translation>
    </message>
    <message id="TlsOtherHost">
        <source>No secure connection could be made: the server's certificate was issued for another host name.</source>
        <translation>Keine sichere Verbindung möglich: Das Zertifikat des Servers wurde für einen anderen Hostnamen ausgestellt.</translation>
    </message>
    <message id="TlsExpired">
        <source>No secure connection could be made: the server's certificate has expired.</source>
        <translation>Keine sichere Verbindung möglich: Das Zertifikat des Servers ist abgelaufen.</translation>
    </message>
    <message id="TlsSelfSigned">
        <source>No secure connection could be made: the server's certificate is self-signed.</source>
        <translation>Keine sichere Verbindung möglich: Das Zertifikat des Servers ist selbstsigniert.</translation>
    </message>
    <message id="TlsUntrustedIssuer">
        <source>No secure connection could be made: the issuer of the server's certificate is not trusted.</source>
        <translation>Keine sichere Verbindung möglich: Der Aussteller des Serverzertifikats ist nicht vertrauenswürdig.</translation>
    </message>
    <message id="TlsUnverified">
        <source>No secure connection could be made: the server's certificate could not be verified.</source>
        <translation>Keine sichere Verbindung möglich: Das Zertifikat des Servers konnte nicht geprüft werden.</translation>
    </message>
    <message id="WI">
        <source>work items</source>
        <translation>Aufträge</translation>
    </message>
    <message id="NoWorkItems">
        <source>There are no work items.</source>
        <translation>Es liegen keine Aufträge vor.</translation>
    </message>
    <message id="NoPatientsToShow">
        <source>There are no patients to show.</source>
        <translation>Es gibt keine Patienten zum Anzeigen.</translation>
    </message>
    <message id="ServerUnreachable">
        <source>The server could not be reached or answered with an error. Please try again.</source>
        <translation>Der Server war nicht erreichbar oder hat mit einem Fehler geantwortet. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message id="SignInExpired">
        <source>Your sign-in is no longer valid. Please sign in again.</source>
        <translation>Ihre Anmeldung ist nicht mehr gültig. Bitte melden Sie sich erneut an.</translation>
    </message>
    <message id="EmptyDateRange">
        <source>There are no entries for today.</source>
        <translation>Für heute liegen keine Einträge vor.</translation>
    </message>
    <message id="GroupListFailed">
        <source>The groups could not be loaded.</source>
        <translation>Die Gruppen konnten nicht geladen werden.</translation>
    </message>
    <message id="MissingReference">
        <source>The patient has no reference, so no dictation can be made.</source>
        <translation>Der Patient hat keine Referenz, daher ist kein Diktat möglich.</translation>
    </message>
    <message id="ReferencesUnavailable">
        <source>The reference items are not available.</source>
        <translation>Die Referenzeinträge sind nicht verfügbar.</translation>
    </message>
    <message id="FileSent">
        <source>Sent successfully.</source>
        <translation>Erfolgreich gesendet.</translation>
    </message>
    <message id="SendFail">
        <source>Sending failed. Please try again.</source>
        <translation>Senden fehlgeschlagen. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message id="SendUnconfirmed">
        <source>The server did not confirm the send; it may have arrived. Please check before sending again.</source>
        <translation>Der Server hat den Empfang nicht bestätigt; die Sendung ist vielleicht angekommen. Bitte prüfen Sie das, bevor Sie erneut senden.</translation>
    </message>
    <message id="SendDropped">
        <source>This recording or photo was not sent and has been discarded.</source>
        <translation>Diese Aufnahme bzw. dieses Foto wurde nicht gesendet und ist verworfen.</translation>
    </message>
    <message id="UnconfirmedDropped">
        <source>The server did not confirm the send; it may have arrived. The recording or photo is no longer kept on this device.</source>
        <translation>Der Server hat den Empfang nicht bestätigt; die Sendung ist vielleicht angekommen. Die Aufnahme bzw. das Foto ist auf diesem Gerät nicht mehr gespeichert.</translation>
    </message>
    <message id="BackDiscards">
        <source>This recording or photo has not been sent. Go back again to discard it.</source>
        <translation>Diese Aufnahme bzw. dieses Foto wurde nicht gesendet. Gehen Sie noch einmal zurück, um sie bzw. es zu verwerfen.</translation>
    </message>
    <message id="BackDiscardsUnconfirmed">
        <source>The server did not confirm the send; it may have arrived. Go back again to discard this recording or photo on this device.</source>
        <translation>Der Server hat den Empfang nicht bestätigt; die Sendung ist vielleicht angekommen. Gehen Sie noch einmal zurück, um die Aufnahme bzw. das Foto auf diesem Gerät zu verwerfen.</translation>
    </message>
    <message id="RecordFail">
        <source>The recording cannot start: the microphone is busy or not allowed. An earlier recording is kept.</source>
        <translation>Die Aufnahme kann nicht beginnen: Das Mikrofon ist belegt oder nicht freigegeben. Eine frühere Aufnahme bleibt erhalten.</translation>
    </message>
    <message id="PlayFail">
        <source>The recording cannot be played: the speaker is busy or not available.</source>
        <translation>Die Aufnahme kann nicht abgespielt werden: Der Lautsprecher ist belegt oder nicht verfügbar.</translation>
    </message>
    <message id="LoginTitle">
        <source>Sign in</source>
        <translation>Anmeldung</translation>
    </message>
    <message id="UserNameLabel">
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message id="PasswordLabel">
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message id="LoginButton">
        <source>Sign in</source>
        <translation>Anmelden</translation>
    </message>
    <message id="LogoutButton">
        <source>Sign out</source>
        <translation>Abmelden</translation>
    </message>
    <message id="SettingsButton">
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message id="SignedInText">
        <source>You are signed in.</source>
        <translation>Sie sind angemeldet.</translation>
    </message>
    <message id="AppVersionLabel">
        <source>App version</source>
        <translation>App-Version</translation>
    </message>
    <message id="SettingsTitle">
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message id="ServerAddressLabel">
        <source>Server address</source>
        <translation>Serveradresse</translation>
    </message>
    <message id="TestAndSaveButton">
        <source>Test and save</source>
        <translation>Testen und speichern</translation>
    </message>
    <message id="ConnectionStatusLabel">
        <source>Connection status</source>
        <translation>Verbindungsstatus</translation>
    </message>
    <message id="HomeTitle">
        <source>Home</source>
        <translation>Start</translation>
    </message>
    <message id="WelcomeLabel">
        <source>Welcome</source>
        <translation>Willkommen</translation>
    </message>
    <message id="PatientsButton">
        <source>Patients</source>
        <translation>Patienten</translation>
    </message>
    <message id="PatientSearchButton">
        <source>Find patient</source>
        <translation>Patient suchen</translation>
    </message>
    <message id="CurrentPatientButton">
        <source>Current patient</source>
        <translation>Aktueller Patient</translation>
    </message>
    <message id="WorkItemsButton">
        <source>Work items</source>
        <translation>Aufträge</translation>
    </message>
    <message id="TodayButton">
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message id="PatientListTitle">
        <source>Patients</source>
        <translation>Patienten</translation>
    </message>
    <message id="GroupListTitle">
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
    <message id="WorkItemListTitle">
        <source>Work items</source>
        <translation>Aufträge</translation>
    </message>
    <message id="DateRangeListTitle">
        <source>Today's patients</source>
        <translation>Patienten von heute</translation>
    </message>
    <message id="RefreshButton">
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message id="EmptyListText">
        <source>No entries</source>
        <translation>Keine Einträge</translation>
    </message>
    <message id="SearchTitle">
        <source>Patient search</source>
        <translation>Patientensuche</translation>
    </message>
    <message id="PatientIdentifierLabel">
        <source>Patient identifier</source>
        <translation>Patientenkennung</translation>
    </message>
    <message id="SearchButton">
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message id="ScanButton">
        <source>Scan barcode</source>
        <translation>Barcode scannen</translation>
    </message>
    <message id="PatientFileTitle">
        <source>Patient file</source>
        <translation>Patientenakte</translation>
    </message>
    <message id="PatientCodeLabel">
        <source>Patient code</source>
        <translation>Patientencode</translation>
    </message>
    <message id="NameLabel">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="AddressLabel">
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message id="ReferenceLabel">
        <source>Reference</source>
        <translation>Referenz</translation>
    </message>
    <message id="DictationButton">
        <source>Dictation</source>
        <translation>Diktat</translation>
    </message>
    <message id="PhotoButton">
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message id="DictationTitle">
        <source>Dictation</source>
        <translation>Diktat</translation>
    </message>
    <message id="RecordButton">
        <source>Record</source>
        <translation>Aufnehmen</translation>
    </message>
    <message id="PlayButton">
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message id="SendButton">
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message id="ReferenceItemLabel">
        <source>Reference item</source>
        <translation>Referenzeintrag</translation>
    </message>
    <message id="FlagLabel">
        <source>Marked</source>
        <translation>Markiert</translation>
    </message>
    <message id="WorkItemLabel">
        <source>Work item</source>
        <translation>Auftrag</translation>
    </message>
    <message id="PhotoTitle">
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message id="TakePhotoButton">
        <source>Take photo</source>
        <translation>Foto aufnehmen</translation>
    </message>
    <message id="SendProgress">
        <source>%1 % sent</source>
        <translation>%1 % gesendet</translation>
    </message>
</context>
</TS>
