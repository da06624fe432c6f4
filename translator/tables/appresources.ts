<?xml version="1.0" encoding="utf-8"?>
<!-- SPDX-License-Identifier: MIT -->
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Error">
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message id="Warn">
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message id="Info">
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message id="Done">
        <source>Success</source>
        <translation>Success</translation>
    </message>
    <message id="OfflineTitle">
        <source>No network</source>
        <translation>No network</translation>
    </message>
    <message id="OfflineMessage">
        <source>The device is offline. Please check the network connection.</source>
        <translation>The device is offline. Please check the network connection.</translation>
    </message>
    <message id="PatientIdentNotFound">
        <source>No patient was found for the identifier %1.</source>
        <translation>No patient was found for the identifier %1.</translation>
    </message>
    <message id="PatientIdNotFound">
        <source>No patient was found with the number %1.</source>
        <translation>No patient was found with the number %1.</translation>
    </message>
    <message id="NoCurrentPatient">
        <source>No current patient is selected.</source>
        <translation>No current patient is selected.</translation>
    </message>
    <message id="NoPatientRecord">
        <source>No patient record is available.</source>
        <translation>No patient record is available.</translation>
    </message>
    <message id="ServerTooOld">
        <source>The server version %1 is older than this app requires.</source>
        <translation>The server version %1 is older than this app requires.</translation>
    </message>
    <message id="LoginFailed">
        <source>Sign-in failed. Please check your user name and password.</source>
        <translation>Sign-in failed. Please check your user name and password.</translation>
    </message>
    <message id="NotSignedIn">
        <source>You could not be signed in.</source>
        <translation>You could not be signed in.</translation>
    </message>
    <message id="ConnectionOk">
        <source>Connection succeeded</source>
        <translation>Connection succeeded</translation>
    </message>
    <message id="ConnectFailed">
        <source>Connection failed</source>
        <translation>Connection failed</translation>
    </message>
    <message id="AddressSaved">
        <source>The server address was saved.</source>
        <translation>The server address was saved.</translation>
    </message>
    <message id="AddressNotSaved">
        <source>The server address was not saved because the test failed.</source>
        <translation>The server address was not saved because the test failed.</translation>
    </message>
    <message id="TlsOtherHost">
        <source>No secure connection could be made: the server's certificate was issued for another host name.</source>
        <translation>No secure connection could be made: the server's certificate was issued for another host name.</translation>
    </message>
    <message id="TlsExpired">
        <source>No secure connection could be made: the server's certificate has expired.</source>
        <translation>No secure connection could be made: the server's certificate has expired.</translation>
    </message>
    <message id="TlsSelfSigned">
        <source>No secure connection could be made: the server's certificate is self-signed.</source>
        <translation>No secure connection could be made: the server's certificate is self-signed.</translation>
    </message>
    <message id="TlsUntrustedIssuer">
        <source>No secure connection could be made: the issuer of the server's certificate is not trusted.</source>
        <translation>No secure connection could be made: the issuer of the server's certificate is not trusted.</translation>
    </message>
    <message id="TlsUnverified">
        <source>No secure connection could be made: the server's certificate could not be verified.</source>
        <translation>No secure connection could be made: the server's certificate could not be verified.</translation>
    </message>
    <message id="WI">
        <source>work items</source>
        <translation>work items</translation>
    </message>
    <message id="NoWorkItems">
        <source>There are no work items.</source>
        <translation>There are no work items.</translation>
    </message>
    <message id="NoPatientsToShow">
        <source>There are no patients to show.</source>
        <translation>There are no patients to show.</translation>
    </message>
    <message id="ServerUnreachable">
        <source>The server could not be reached or answered with an error. Please try again.</source>
        <translation>The server could not be reached or answered with an error. Please try again.</translation>
    </message>
    <message id="SignInExpired">
        <source>Your sign-in is no longer valid. Please sign in again.</source>
        <translation>Your sign-in is no longer valid. Please sign in again.</translation>
    </message>
    <message id="EmptyDateRange">
        <source>There are no entries for today.</source>
        <translation>There are no entries for today.</translation>
    </message>
    <message id="GroupListFailed">
        <source>The groups could not be loaded.</source>
        <translation>The groups could not be loaded.</translation>
    </message>
    <message id="MissingReference">
        <source>The patient has no reference, so no dictation can be made.</source>
        <translation>The patient has no reference, so no dictation can be made.</translation>
    </message>
    <message id="ReferencesUnavailable">
        <source>The reference items are not available.</source>
        <translation>The reference items are not available.</translation>
    </message>
    <message id="FileSent">
        <source>Sent successfully.</source>
        <translation>Sent successfully.</translation>
    </message>
    <message id="SendFail">
        <source>Sending failed. Please try again.</source>
        <translation>Sending failed. Please try again.</translation>
    </message>
    <message id="SendUnconfirmed">
        <source>The server did not confirm the send; it may have arrived. Please check before sending again.</source>
        <translation>The server did not confirm the send; it may have arrived. Please check before sending again.</translation>
    </message>
    <message id="SendDropped">
        <source>This recording or photo was not sent and has been discarded.</source>
        <translation>This recording or photo was not sent and has been discarded.</translation>
    </message>
    <message id="UnconfirmedDropped">
        <source>The server did not confirm the send; it may have arrived. The recording or photo is no longer kept on this device.</source>
        <translation>The server did not confirm the send; it may have arrived. The recording or photo is no longer kept on this device.</translation>
    </message>
    <message id="BackDiscards">
        <source>This recording or photo has not been sent. Go back again to discard it.</source>
        <translation>This recording or photo has not been sent. Go back again to discard it.</translation>
    </message>
    <message id="BackDiscardsUnconfirmed">
        <source>The server did not confirm the send; it may have arrived. Go back again to discard this recording or photo on this device.</source>
        <translation>The server did not confirm the send; it may have arrived. Go back again to discard this recording or photo on this device.</translation>
    </message>
    <message id="RecordFail">
        <source>The recording cannot start: the microphone is busy or not allowed. An earlier recording is kept.</source>
        <translation>The recording cannot start: the microphone is busy or not allowed. An earlier recording is kept.</translation>
    </message>
    <message id="PlayFail">
        <source>The recording cannot be played: the speaker is busy or not available.</source>
        <translation>The recording cannot be played: the speaker is busy or not available.</translation>
    </message>
    <message id="LoginTitle">
        <source>Sign in</source>
        <translation>Sign in</translation>
    </message>
    <message id="UserNameLabel">
        <source>User name</source>
        <translation>User name</translation>
    </message>
    <message id="PasswordLabel">
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message id="LoginButton">
        <source>Sign in</source>
        <translation>Sign in</translation>
    </message>
    <message id="LogoutButton">
        <source>Sign out</source>
        <translation>Sign out</translation>
    </message>
    <message id="SettingsButton">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="SignedInText">
        <source>You are signed in.</source>
        <translation>You are signed in.</translation>
    </message>
    <message id="AppVersionLabel">
        <source>App version</source>
        <translation>App version</translation>
    </message>
    <message id="SettingsTitle">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="ServerAddressLabel">
        <source>Server address</source>
        <translation>Server address</translation>
    </message>
    <message id="TestAndSaveButton">
        <source>Test and save</source>
        <translation>Test and save</translation>
    </message>
    <message id="ConnectionStatusLabel">
        <source>Connection status</source>
        <translation>Connection status</translation>
    </message>
    <message id="HomeTitle">
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message id="WelcomeLabel">
        <source>Welcome</source>
        <translation>Welcome</translation>
    </message>
    <message id="PatientsButton">
        <source>Patients</source>
        <translation>Patients</translation>
    </message>
    <message id="PatientSearchButton">
        <source>Find patient</source>
        <translation>Find patient</translation>
    </message>
    <message id="CurrentPatientButton">
        <source>Current patient</source>
        <translation>Current patient</translation>
    </message>
    <message id="WorkItemsButton">
        <source>Work items</source>
        <translation>Work items</translation>
    </message>
    <message id="TodayButton">
        <source>Today</source>
        <translation>Today</translation>
    </message>
    <message id="PatientListTitle">
        <source>Patients</source>
        <translation>Patients</translation>
    </message>
    <message id="GroupListTitle">
        <source>Groups</source>
        <translation>Groups</translation>
    </message>
    <message id="WorkItemListTitle">
        <source>Work items</source>
        <translation>Work items</translation>
    </message>
    <message id="DateRangeListTitle">
        <source>Today's patients</source>
        <translation>Today's patients</translation>
    </message>
    <message id="RefreshButton">
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message id="EmptyListText">
        <source>No entries</source>
        <translation>No entries</translation>
    </message>
    <message id="SearchTitle">
        <source>Patient search</source>
        <translation>Patient search</translation>
    </message>
    <message id="PatientIdentifierLabel">
        <source>Patient identifier</source>
        <translation>Patient identifier</translation>
    </message>
    <message id="SearchButton">
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message id="ScanButton">
        <source>Scan barcode</source>
        <translation>Scan barcode</translation>
    </message>
    <message id="PatientFileTitle">
        <source>Patient file</source>
        <translation>Patient file</translation>
    </message>
    <message id="PatientCodeLabel">
        <source>Patient code</source>
        <translation>Patient code</translation>
    </message>
    <message id="NameLabel">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="AddressLabel">
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message id="ReferenceLabel">
        <source>Reference</source>
        <translation>Reference</translation>
    </message>
    <message id="DictationButton">
        <source>Dictation</source>
        <translation>Dictation</translation>
    </message>
    <message id="PhotoButton">
        <source>Photo</source>
        <translation>Photo</translation>
    </message>
    <message id="DictationTitle">
        <source>Dictation</source>
        <translation>Dictation</translation>
    </message>
    <message id="RecordButton">
        <source>Record</source>
        <translation>Record</translation>
    </message>
    <message id="PlayButton">
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message id="SendButton">
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message id="ReferenceItemLabel">
        <source>Reference item</source>
        <translation>Reference item</translation>
    </message>
    <message id="FlagLabel">
        <source>Marked</source>
        <translation>Marked</translation>
    </message>
    <message id="WorkItemLabel">
        <source>Work item</source>
        <translation>Work item</translation>
    </message>
    <message id="PhotoTitle">
        <source>Photo</source>
        <translation>Photo</translation>
    </message>
    <message id="TakePhotoButton">
        <source>Take photo</source>
        <translation>Take photo</translation>
    </message>
    <message id="SendProgress">
        <source>%1 % sent</source>
        <translation>%1 % sent</translation>
    </message>
</context>
</TS>
