// SPDX-License-Identifier: MIT
#include "server/uploadstore.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>
#include <QString>

#include <stdexcept>

namespace Hospital {

namespace {

constexpr auto DefaultFolderName = "tornel-hospital-uploads";

// The client's file name is outside input: only its last path part, reduced to a safe
// alphabet, goes into the stored name, so it can never leave the owner's folder.
std::string SafeName(const std::string &fileName)
{
    std::string name = std::filesystem::path(fileName).filename().string();
    for (char &c : name) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'
                          || c == '-' || c == '_';
        if (!safe)
            c = '_';
    }
    while (!name.empty() && name.front() == '.')
        name.erase(0, 1);
    return name.empty() ? "file" : name;
}

} // namespace

UploadStore::UploadStore(std::filesystem::path folder)
    : m_folder(folder.empty() ? std::filesystem::path(QDir::tempPath().toStdString()) / DefaultFolderName
                              : std::move(folder))
{
}

std::filesystem::path UploadStore::Store(const std::string &owner, const std::string &fileName,
                                         const std::string &content)
{
    std::filesystem::path target;
    {
        std::lock_guard lock(m_mutex);
        target = m_folder / SafeName(owner) / (std::to_string(QDateTime::currentMSecsSinceEpoch()) + "-" + std::to_string(++m_counter) + "-"
                                                  + SafeName(fileName));
    }
    std::filesystem::create_directories(target.parent_path());
    QSaveFile file(QString::fromStdString(target.string()));
    if (!file.open(QIODevice::WriteOnly) || file.write(content.data(), qint64(content.size())) != qint64(content.size())
        || !file.commit())
        throw std::runtime_error("cannot store " + target.string());
    return target;
}

void UploadStore::Note(ReceivedPart part)
{
    std::lock_guard lock(m_mutex);
    m_parts.push_back(std::move(part));
}

std::vector<ReceivedPart> UploadStore::ReceivedParts() const
{
    std::lock_guard lock(m_mutex);
    return m_parts;
}

void UploadStore::Clear()
{
    std::lock_guard lock(m_mutex);
    m_parts.clear();
}

} // namespace Hospital
