// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <string>

namespace Hospital {

/// The demo hospital's data, from the fixture compiled into the server (demodata.json).
/// Read-only after construction, so the server's threads share it without locks. Every
/// answer is the JSON text of a reply; no value means the server has no such item.
class DemoData
{
public:
    /// Loads the fixture; the date-range entries are placed on today's date (local time).
    DemoData();

    std::optional<std::string> Parameter(int number, std::optional<int> scope) const;
    /// A part of the fixture served as it stands: "groups", "referenceData",
    /// "secondaryReferenceData" or "workItems".
    std::string Section(const char *key) const;
    /// The record of the signed-in user `userName`; a user the fixture does not list (one
    /// the environment named) gets the default demo user's.
    std::string User(const std::string &userName) const;
    /// That user's mode: 1 opens the group list, 2 the user's own patient list.
    std::string UserMode(const std::string &userName) const;
    std::string UserPatients() const;
    std::optional<std::string> GroupPatients(qint64 groupId) const;
    std::optional<std::string> PatientByCode(const QString &patientCode) const;
    std::optional<std::string> PatientById(int patientId) const;
    std::string CurrentPatient() const;
    /// The code for `key` (the identifier does not change it), or JSON null.
    std::string Code(const QString &key) const;
    /// The entries whose first date falls on a day from `from` to `to` (inclusive).
    std::string DateRange(QDate from, QDate to) const;

    bool HasPatient(int patientId) const { return Patient(patientId).has_value(); }
    bool HasWorkItem(int number2) const;

private:
    QJsonObject UserEntry(const std::string &userName) const;
    std::optional<QJsonObject> Patient(int patientId) const;
    QJsonArray Patients(const QJsonArray &ids) const;

    QJsonObject m_fixture;
    QJsonArray m_dateRange;
};

} // namespace Hospital
