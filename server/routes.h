// SPDX-License-Identifier: MIT
#pragma once

namespace Hospital {

class HospitalServer;

// Each group of routes lives in its own file and is registered by the server's constructor.

/// POST token: the OAuth 2 password grant.
void RegisterTokenRoutes(HospitalServer &server);
/// GET api/info: the server-information record.
void RegisterInfoRoutes(HospitalServer &server);
/// POST api/log/{level}/{first}/{second}: the remote log.
void RegisterLogRoutes(HospitalServer &server);
/// GET api/...: the data reads (dataroutes.cpp).
void RegisterDataRoutes(HospitalServer &server);
/// POST api/patients/...: the photo and dictation uploads (uploadroutes.cpp).
void RegisterUploadRoutes(HospitalServer &server);

} // namespace Hospital
