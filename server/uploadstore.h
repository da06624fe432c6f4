// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace Hospital {

/// One multipart part as the server parsed it.
struct ReceivedPart
{
    std::string field;    ///< the part's form field name
    std::string fileName; ///< the file name the client gave
    std::size_t size = 0;
    std::filesystem::path storedPath; ///< empty when the part was not stored
};

/// Keeps uploaded files under the data folder, each written to a temporary file and then
/// renamed, so a reader never sees half a file. Thread-safe.
class UploadStore
{
public:
    /// `folder` empty: a folder under the system's temporary directory.
    explicit UploadStore(std::filesystem::path folder);

    const std::filesystem::path &Folder() const { return m_folder; }

    /// Stores `content` under `owner` (a sub-folder) with a unique name made from `fileName`;
    /// returns the path. Throws std::runtime_error when it cannot be written.
    std::filesystem::path Store(const std::string &owner, const std::string &fileName, const std::string &content);

    /// Notes a part the server received (stored or not), for tests.
    void Note(ReceivedPart part);
    std::vector<ReceivedPart> ReceivedParts() const;
    void Clear();

private:
    std::filesystem::path m_folder;
    mutable std::mutex m_mutex;
    unsigned long m_counter = 0;
    std::vector<ReceivedPart> m_parts;
};

} // namespace Hospital
