// SPDX-License-Identifier: MIT
// Server replies through the JSON reader: the first byte picks what the reply is read as (one
// of the records, a list of them, or a plain value), the rest is the reply. A bad reply may
// only fail as Runtime::Exception.
#include "platform/runtime/exceptions.h"
#include "records/jsonreader.h"
#include "records/serverinfo.h"
#include "records/userinfo.h"
#include "records/referenceitem.h"
#include "records/patientfile.h"
#include "records/datedrecord.h"
#include "records/textpair.h"
#include "records/numberedentry.h"
#include "records/logincredentials.h"
#include "webapi/apierrorbody.h"
#include "webapi/daterangeentry.h"
#include "webapi/grouprecord.h"
#include "webapi/patientrecord.h"
#include "webapi/workitem.h"

#include <cstdint>

namespace {

using namespace WebApis::ShareModels;
using namespace TornelAppsDoctorWebApi;

template <class Record>
void ReadRecordOrList(const QByteArray &json, bool list)
{
    if (list)
        (void)JsonReader::Read<std::optional<RecordList<Record>>>(json);
    else
        (void)JsonReader::Read<std::shared_ptr<Record>>(json);
}

template <class... Records>
void ReadAs(unsigned kind, const QByteArray &json)
{
    unsigned index = 0;
    const bool list = kind % 2 != 0;
    kind = (kind / 2) % sizeof...(Records);
    ((index++ == kind ? ReadRecordOrList<Records>(json, list) : void()), ...);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const unsigned kind = data[0];
    const QByteArray json(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    try {
        switch (kind % 5) {
        case 0: (void)JsonReader::Read<QString>(json); break;
        case 1: (void)JsonReader::Read<int>(json); break;
        case 2: (void)JsonReader::Read<std::optional<int>>(json); break;
        case 3: (void)JsonReader::Read<Runtime::Decimal>(json); break;
        default:
            ReadAs<PatientRecord, GroupRecord, WorkItem, DateRangeEntry, ReferenceItem, UserInfo, ServerInfo,
                   PatientFile, ApiErrorBody, DatedRecord, TextPair, NumberedEntry, LoginCredentials>(kind / 5, json);
        }
    } catch (const Runtime::Exception &) {
    }
    return 0;
}
