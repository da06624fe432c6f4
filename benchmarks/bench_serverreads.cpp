// SPDX-License-Identifier: MIT
// Server reads and uploads: a 10,000-patient list read through GetUserPatientListAsync beside
// (a) a bare GET of the same bytes and (b) the same GET mapped through QJsonDocument, the
// mapping alone, and a 20 MB upload with its peak memory. `--small`: 100 patients, 1 MB.
#include "benchmarks/benchsupport.h"
#include "benchmarks/smallrun.h"
#include "platform/mvvm/servicelocator.h"
#include "records/jsonreader.h"
#include "server/hospitalserver.h"
#include "server/jsonwriter.h"
#include "webapi/apiconfig.h"
#include "webapi/apisession.h"
#include "webapi/iremotelog.h"
#include "webapi/patientdataservice.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <qcoro/qcoronetworkreply.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <map>

using namespace TornelAppsDoctorWebApi;
using WebApis::ShareModels::PatientSummary;
using WebApis::ShareModels::RecordList;

namespace {

using namespace BenchSupport;

// Lowered to 100 by --small in main before PatientListJson and the benchmarks read it.
int g_patientCount = 10000;
// Also names the upload benchmark: 20 MiB gives "Upload_20MB", and the --small 1 MiB gives
// "Upload_1MB".
qsizetype g_uploadSize = 20 * 1024 * 1024;
// Served by the in-process server. The bare GETs drop the leading slash with mid(1) before
// appending the path to the base URL.
constexpr auto PatientListPath = "/api/users/current/patients";

// A signed-in session and the base URL it was signed in against; UsePeer installs both.
struct Peer
{
    std::shared_ptr<ApiSession> session;
    QString baseUrl;
};

Peer g_reads;   // the in-process server serving the large list
Peer g_uploads; // the server in its own process
// Built once in main. It is the read server's response body, the input of both mapping-alone
// benchmarks and the size the bare GET is checked against.
QByteArray g_listJson;

// Each record is written by JsonWriter, and a comma goes before every record but the first. Family
// names cycle through five entries row by row, while given names change every five rows, so 25
// rows pass before a name pair repeats. For i = 7: PrimaryNumber 200007, SecondaryNumber 7,
// "Dvořák" with "Łukasz", code "P-000007", Reference "R7", PatientId 100007.
QByteArray PatientListJson()
{
    const QStringList family = {QString::fromUtf8("Müller"), QString::fromUtf8("Ødegaard"), QString::fromUtf8("Dvořák"),
                                QStringLiteral("Nowak"), QStringLiteral("Johansson")};
    const QStringList given = {QStringLiteral("Anna"), QString::fromUtf8("Łukasz"), QString::fromUtf8("José"),
                               QString::fromUtf8("Siobhán"), QStringLiteral("Oliver")};
    std::string json = "[";
    for (int i = 0; i < g_patientCount; ++i) {
        PatientSummary patient;
        patient.PrimaryNumber = 200000 + i;
        patient.SecondaryNumber = i % 997;
        patient.FamilyName = family[i % family.size()];
        patient.GivenName = given[(i / 5) % given.size()];
        patient.AddressPart1 = QStringLiteral("Hauptstraße %1").arg(i % 200);
        patient.AddressPart2 = QStringLiteral("10115 Berlin");
        patient.AddressPart3 = QString::fromUtf8("");
        patient.PatientCode = QStringLiteral("P-%1").arg(i, 6, 10, QLatin1Char('0'));
        patient.Reference = QStringLiteral("R%1").arg(i);
        patient.Text1 = QStringLiteral("Station 3A");
        patient.PatientId = 100000 + i;
        json += (i ? "," : "") + Hospital::JsonWriter::Write(patient);
    }
    return QByteArray::fromStdString(json + "]");
}

// Both settings are process-wide, so each benchmark that goes through a service calls this before
// its first request. The container holds only the session.
void UsePeer(const Peer &peer)
{
    auto container = std::make_shared<Mvvm::ServiceContainer>();
    container->RegisterInstance<IApiSession>(peer.session);
    Mvvm::ServiceLocator::SetLocationProvider(container);
    ApiConfig::Instance().SetBaseUrl(peer.baseUrl);
}

// Sends only the Authorization and Accept headers and returns the whole body once the reply
// finishes, without checking the status. Callers detect a failed read by the body's size or the
// record count.
QCoro::Task<QByteArray> BareGet(QNetworkAccessManager *manager, QUrl url, QByteArray authorization)
{
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", authorization);
    request.setRawHeader("Accept", "application/json");
    QNetworkReply *reply = manager->get(request);
    co_await reply;
    // deleteLater defers deletion to the event loop, so the reply can still be read on the next
    // line.
    reply->deleteLater();
    co_return reply->readAll();
}

// (b): the same records filled from a QJsonDocument, field by field.
RecordList<PatientRecord> MapWithQJsonDocument(const QByteArray &json)
{
    RecordList<PatientRecord> patients;
    // Parses the whole document first; input that is not an array yields an empty array and so no
    // records.
    const QJsonArray array = QJsonDocument::fromJson(json).array();
    patients.reserve(array.size());
    for (const QJsonValue &value : array) {
        const QJsonObject object = value.toObject();
        auto patient = std::make_shared<PatientRecord>();
        // Runs once per PatientSummary field. The JSON key is the field name with its first letter
        // lowered, so "FamilyName" is looked up as "familyName".
        WebApis::ShareModels::ForEachField<PatientSummary>([&](std::string_view name, auto member) {
            QString key = QString::fromLatin1(name.data(), qsizetype(name.size()));
            key[0] = key[0].toLower();
            auto &field = (*patient).*member;
            // int fields take toInt() and all others toString(); a missing key gives 0 or an empty
            // string.
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, int>)
                field = object.value(key).toInt();
            else
                field = object.value(key).toString();
        });
        patients.append(std::move(patient));
    }
    return patients;
}

// Times the full service path, request plus mapping. The iteration is marked failed when no list
// arrives or the list has the wrong length.
void Read_ServiceUserPatientList(benchmark::State &state)
{
    UsePeer(g_reads);
    PatientDataService service;
    for (auto _ : state) {
        // waitFor runs the event loop until the task completes, so the timed span covers the whole
        // read.
        auto patients = QCoro::waitFor(service.GetUserPatientListAsync());
        if (!patients || patients->size() != g_patientCount)
            state.SkipWithError("the list did not arrive");
        benchmark::DoNotOptimize(patients);
    }
}

void Read_A_BareGet(benchmark::State &state)
{
    // Built once outside the loop, and the session's own Authorization header is reused, so the
    // timed loop holds only the request.
    const QUrl url(g_reads.baseUrl + QString::fromLatin1(PatientListPath).mid(1));
    const QByteArray authorization = g_reads.session->GetHttpClient()->DefaultHeader("Authorization");
    for (auto _ : state) {
        const QByteArray body = QCoro::waitFor(BareGet(HttpClient::SharedManager(), url, authorization));
        if (body.size() != g_listJson.size())
            state.SkipWithError("the list did not arrive");
    }
}

void Read_B_GetAndQJsonDocument(benchmark::State &state)
{
    const QUrl url(g_reads.baseUrl + QString::fromLatin1(PatientListPath).mid(1));
    const QByteArray authorization = g_reads.session->GetHttpClient()->DefaultHeader("Authorization");
    for (auto _ : state) {
        // The request and the QJsonDocument mapping are timed together.
        auto patients = MapWithQJsonDocument(QCoro::waitFor(BareGet(HttpClient::SharedManager(), url, authorization)));
        if (patients.size() != g_patientCount)
            state.SkipWithError("the list did not arrive");
        benchmark::DoNotOptimize(patients);
    }
}

void Mapping_JsonReaderAlone(benchmark::State &state)
{
    for (auto _ : state) {
        // Works on the bytes in memory with no network. main adds its time to the bare GET's for
        // the first printed ratio.
        auto patients = WebApis::ShareModels::JsonReader::Read<std::optional<RecordList<PatientRecord>>>(g_listJson);
        benchmark::DoNotOptimize(patients);
    }
}

void Mapping_QJsonDocumentAlone(benchmark::State &state)
{
    for (auto _ : state) {
        // Same input as the JsonReader benchmark, so the two mappings compare directly.
        auto patients = MapWithQJsonDocument(g_listJson);
        benchmark::DoNotOptimize(patients);
    }
}

// Peak memory is the high-water mark above the idle resident size, counted in payloads. Example: a
// 20 MiB payload and a peak 61,440 KiB above idle give 61,440 × 1024 / 20,971,520 = 3.0 copies.
void Upload(benchmark::State &state)
{
    // Large blocks straight from and back to the system, so the resident size follows what
    // is alive (glibc would otherwise keep a freed payload and hide the next one).
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    UsePeer(g_uploads);
    PatientDataService service;
    double copies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The idle size and the peak reset are taken with timing paused. Only the upload counts
        // toward the time, while the payload's allocation counts toward the memory.
        const long idleKiB = StatusKiB("VmRSS:");
        ResetPeakMemory();
        auto item = std::make_shared<WorkItem>();
        item->FileName = QStringLiteral("dictation.wav");
        item->Content = QByteArray(g_uploadSize, 'a');
        item->Content.detach();
        item->Number2 = 502;
        state.ResumeTiming();
        // The iteration fails when the upload does not report its content as stored.
        if (!QCoro::waitFor(service.UploadWorkItemAsync(item, UploadProgress())).stored)
            state.SkipWithError("the upload failed");
        state.PauseTiming();
        copies = std::max(copies, double(StatusKiB("VmHWM:") - idleKiB) * 1024 / double(g_uploadSize));
        // Freeing the payload and trimming the heap here keeps this payload out of the next
        // iteration's idle size.
        item.reset();
        malloc_trim(0);
        state.ResumeTiming();
    }
    // The largest value over all iterations.
    state.counters["peak_payload_copies"] = copies;
}

/// Prints what the console prints, and keeps each mean time for the ratios.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    // Console output comes first. Then the adjusted real time of each error-free iteration run is
    // kept by function name, in the benchmark's unit, milliseconds here. Aggregate rows are
    // skipped, and a later run of the same name replaces an earlier one.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> times;
};

void Register(bool small)
{
    // Each read and mapping benchmark runs for at least 2 seconds, or 0.01 under --small; the
    // upload runs a fixed 5 iterations, or 1.
    const double minTime = small ? 0.01 : 2;
    for (const auto &[name, function] : {std::pair{"Read_ServiceUserPatientList", &Read_ServiceUserPatientList},
                                         std::pair{"Read_A_BareGet", &Read_A_BareGet},
                                         std::pair{"Read_B_GetAndQJsonDocument", &Read_B_GetAndQJsonDocument},
                                         std::pair{"Mapping_JsonReaderAlone", &Mapping_JsonReaderAlone},
                                         std::pair{"Mapping_QJsonDocumentAlone", &Mapping_QJsonDocumentAlone}})
        benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond)->MinTime(minTime);
    // Megabytes by integer division of the byte count.
    const std::string upload = "Upload_" + std::to_string(g_uploadSize / (1024 * 1024)) + "MB";
    benchmark::RegisterBenchmark(upload.c_str(), &Upload)->Unit(benchmark::kMillisecond)->Iterations(small ? 1 : 5);
}

} // namespace

int main(int argc, char *argv[])
{
    const bool small = BenchSupport::TakeSmallSwitch(argc, argv);
    if (small) {
        g_patientCount = 100;
        g_uploadSize = 1024 * 1024;
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Register(small);

    Hospital::HospitalServer readServer;
    // qFatal ends the process if the server cannot start.
    if (!readServer.Start())
        qFatal("cannot start the hospital server");
    // The list must exist before the route is set, since the route's body is taken from it.
    g_listJson = PatientListJson();
    Hospital::RouteSwitch list;
    list.body = g_listJson.toStdString();
    readServer.Switches().Set(PatientListPath, list);
    // The session is signed in against the same server whose base URL is stored beside it.
    g_reads = {SignIn(QString::fromStdString(readServer.BaseUrl())), QString::fromStdString(readServer.BaseUrl())};

    QTemporaryDir uploads;
    QProcess uploadServer;
    // The server is handed the temporary folder, which QTemporaryDir removes when main ends.
    const QString uploadUrl = StartServer(uploadServer, QStringLiteral(HOSPITAL_SERVER_EXE), uploads.path());
    g_uploads = {SignIn(uploadUrl), uploadUrl};

    // MB here means 10^6 bytes.
    std::printf("list of %d patients: %.2f MB of JSON\n", g_patientCount, double(g_listJson.size()) / 1e6);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto &t = reporter.times;
    // Ratios are printed only when the benchmarks they need have a recorded time, since a filter
    // or an error may leave some out. has() also keeps operator[] from inserting zeros.
    const auto has = [&](const char *name) { return t.count(name) != 0; };
    // Example: 120 ms for the service against 40 ms for the bare GET plus 60 ms for the mapping
    // gives 1.20, right at the goal.
    if (has("Read_ServiceUserPatientList") && has("Read_A_BareGet") && has("Mapping_JsonReaderAlone"))
        std::printf("our read / (bare GET + our mapping alone) = %.2f (goal <= 1.2)\n",
                    t["Read_ServiceUserPatientList"] / (t["Read_A_BareGet"] + t["Mapping_JsonReaderAlone"]));
    if (has("Read_ServiceUserPatientList") && has("Read_B_GetAndQJsonDocument"))
        std::printf("GET + QJsonDocument mapping / our read = %.2f (goal >= 3)\n",
                    t["Read_B_GetAndQJsonDocument"] / t["Read_ServiceUserPatientList"]);

    // Stops the upload server process and waits for it before main returns.
    uploadServer.terminate();
    uploadServer.waitForFinished();
    return 0;
}
