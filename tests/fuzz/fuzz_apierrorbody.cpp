// SPDX-License-Identifier: MIT
// An upload's reply as the error-body reader sees it: a reply with the marker is read as the
// error body, failing only as Runtime::Exception.
#include "platform/runtime/exceptions.h"
#include "webapi/apierrorreader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!TornelAppsDoctorWebApi::ApiErrorReader::ContainsErrorMarker(text))
        return 0;
    try {
        (void)TornelAppsDoctorWebApi::ApiErrorReader::ReadErrorMessage(text);
    } catch (const Runtime::Exception &) {
    }
    return 0;
}
