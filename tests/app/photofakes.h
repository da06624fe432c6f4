// SPDX-License-Identifier: MIT
#pragma once

#include "platform/runtime/exceptions.h"
#include "uitools/iphotoservice.h"
#include "webapi/icodelookupservice.h"
#include "webapi/patientdataservice.h"

#include <QBuffer>

#include <QCoro/QCoroTimer>

#include <chrono>
#include <functional>

/// A photo stream that claims `declared` bytes and holds the bytes it was given: fewer when a
/// camera stream breaks off.
class PhotoStream : public QBuffer
{
public:
    PhotoStream(const QByteArray &bytes, qint64 declared)
        : m_declared(declared)
    {
        setData(bytes);
        open(QIODevice::ReadOnly);
    }
    qint64 size() const override { return m_declared; }

private:
    qint64 m_declared;
};

/// A photo stream that hands over at most `chunk` bytes a read, as a camera's or a network's
/// stream may.
class ChunkedPhotoStream : public QBuffer
{
public:
    ChunkedPhotoStream(const QByteArray &bytes, qint64 chunk)
        : m_chunk(chunk)
    {
        setData(bytes);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    int reads = 0;

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        ++reads;
        return QBuffer::readData(data, qMin(maxSize, m_chunk));
    }

private:
    qint64 m_chunk;
};

/// The camera: each photo comes from `nextStream`, which may throw (a refused or cancelled
/// capture), after `delay` (the doctor taking their time with the camera open).
class FakePhotoService : public XLibraryTools::IPhotoService
{
public:
    explicit FakePhotoService(std::function<std::shared_ptr<QIODevice>()> nextStream,
                              std::chrono::milliseconds delay = std::chrono::milliseconds(0))
        : m_nextStream(std::move(nextStream))
        , m_delay(delay)
    {
    }
    QCoro::Task<QString> TakePhotoPathAsync() override
    {
        throw Runtime::NotImplementedException(QStringLiteral("Not used by the photo screen."));
    }
    QCoro::Task<std::shared_ptr<QIODevice>> TakePhotoStreamAsync() override
    {
        if (m_delay.count() > 0)
            co_await QCoro::sleepFor(m_delay);
        co_return m_nextStream();
    }

private:
    std::function<std::shared_ptr<QIODevice>()> m_nextStream;
    std::chrono::milliseconds m_delay;
};

/// The code lookup answering one fixed code.
class FixedCodeLookup : public TornelAppsDoctorWebApi::ICodeLookupService
{
public:
    explicit FixedCodeLookup(QString code)
        : m_code(std::move(code))
    {
    }
    // A copy: QCoro 0.8 moves from a member named in co_return.
    QCoro::Task<QString> LookupCodeAsync(QString, Runtime::Decimal) override { co_return QString(m_code); }

private:
    QString m_code;
};

/// The real data service, keeping the photo records it is asked to upload.
class RecordingDataService : public TornelAppsDoctorWebApi::PatientDataService
{
public:
    QList<WebApis::ShareModels::PatientFile> sentFiles;
    int uploads = 0;

    QCoro::Task<TornelAppsDoctorWebApi::SendResult<OptionalList<WebApis::ShareModels::PatientFile>>>
    UploadPatientFilesAsync(std::shared_ptr<WebApis::ShareModels::PatientSummary> patient,
                            OptionalList<WebApis::ShareModels::PatientFile> files,
                            TornelAppsDoctorWebApi::UploadProgress progress) override
    {
        ++uploads;
        for (const auto &file : files.value_or(WebApis::ShareModels::RecordList<WebApis::ShareModels::PatientFile>()))
            sentFiles.append(*file);
        return PatientDataService::UploadPatientFilesAsync(std::move(patient), std::move(files), std::move(progress));
    }
};
