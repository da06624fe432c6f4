// SPDX-License-Identifier: MIT
#pragma once

/// The keys of the text tables, one per `AppResources` text property (the property is named
/// after its key). Keys whose text is a format take their argument as %1 (QString::arg).
/// X(Key) is applied to each key; tables/appresources*.ts must hold every one of them.
#define QOAPPMOBILE_APP_RESOURCE_KEYS(X)                                                     \
    /* toast titles and the offline notice */                                                \
    X(Error) X(Warn) X(Info) X(Done) X(OfflineTitle) X(OfflineMessage)                       \
    /* navigation: missing patients and records (the first two are formats) */              \
    X(PatientIdentNotFound) X(PatientIdNotFound) X(NoCurrentPatient) X(NoPatientRecord)      \
    /* login: server too old (a format), failed sign-in, no token */                         \
    X(ServerTooOld) X(LoginFailed) X(NotSignedIn)                                            \
    /* settings: connection test and saving the address */                                   \
    X(ConnectionOk) X(ConnectFailed) X(AddressSaved) X(AddressNotSaved)                      \
    /* settings and login: why no secure connection could be made to the server */           \
    X(TlsOtherHost) X(TlsExpired) X(TlsSelfSigned) X(TlsUntrustedIssuer) X(TlsUnverified)    \
    /* home and lists: the work-item count word and the empty or failed lists */             \
    X(WI) X(NoWorkItems) X(NoPatientsToShow) X(EmptyDateRange) X(GroupListFailed)            \
    /* a read that failed, and one refused because the sign-in is no longer valid */         \
    X(ServerUnreachable) X(SignInExpired)                                                    \
    /* patient file, dictation and photo */                                                  \
    X(MissingReference) X(ReferencesUnavailable) X(FileSent) X(SendFail)                     \
    X(SendUnconfirmed) X(SendDropped) X(UnconfirmedDropped) X(BackDiscards)                  \
    X(BackDiscardsUnconfirmed) X(RecordFail) X(PlayFail)                                     \
    /* login page */                                                                         \
    X(LoginTitle) X(UserNameLabel) X(PasswordLabel) X(LoginButton) X(LogoutButton)           \
    X(SettingsButton) X(SignedInText) X(AppVersionLabel)                                     \
    /* settings page */                                                                      \
    X(SettingsTitle) X(ServerAddressLabel) X(TestAndSaveButton) X(ConnectionStatusLabel)     \
    /* home page */                                                                          \
    X(HomeTitle) X(WelcomeLabel) X(PatientsButton) X(PatientSearchButton)                    \
    X(CurrentPatientButton) X(WorkItemsButton) X(TodayButton)                                \
    /* list pages */                                                                         \
    X(PatientListTitle) X(GroupListTitle) X(WorkItemListTitle) X(DateRangeListTitle)         \
    X(RefreshButton) X(EmptyListText)                                                        \
    /* search page */                                                                        \
    X(SearchTitle) X(PatientIdentifierLabel) X(SearchButton) X(ScanButton)                   \
    /* patient file page */                                                                  \
    X(PatientFileTitle) X(PatientCodeLabel) X(NameLabel) X(AddressLabel) X(ReferenceLabel)   \
    X(DictationButton) X(PhotoButton)                                                        \
    /* dictation and photo pages; how much of a send has gone out (a format) */              \
    X(DictationTitle) X(RecordButton) X(PlayButton) X(SendButton) X(ReferenceItemLabel)      \
    X(FlagLabel) X(WorkItemLabel) X(PhotoTitle) X(TakePhotoButton) X(SendProgress)
