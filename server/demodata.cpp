// SPDX-License-Identifier: MIT
#include "server/demodata.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>

#include <stdexcept>

namespace Hospital {

namespace {

constexpr auto FixturePath = ":/hospital/demodata.json";

std::string Text(const QJsonValue &value)
{
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact).toStdString();
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact).toStdString();
    // A scalar root: wrap it in an array and take the element's text back out.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2).toStdString();
}

QJsonObject LoadFixture()
{
    QFile file(QString::fromLatin1(FixturePath));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("hospital server: the demo data fixture is missing");
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject())
        throw std::runtime_error("hospital server: the demo data fixture is not a JSON object: "
                                 + error.errorString().toStdString());
    return document.object();
}

} // namespace

DemoData::DemoData()
    : m_fixture(LoadFixture())
{
    const QDateTime midnight(QDate::currentDate(), QTime(0, 0));
    for (const QJsonValue &value : m_fixture[u"todayDateRange"].toArray()) {
        const QJsonObject entry = value.toObject();
        const QDateTime start = midnight.addSecs(entry[u"startMinutes"].toInt() * 60);
        const QDateTime end = start.addSecs(entry[u"durationMinutes"].toInt() * 60);
        QJsonObject item;
        item.insert(u"date1", start.toString(Qt::ISODate));
        item.insert(u"date2", end.toString(Qt::ISODate));
        item.insert(u"text1", entry[u"text1"]);
        item.insert(u"text2", entry[u"text2"]);
        item.insert(u"patient", Patient(entry[u"patientId"].toInt()).value_or(QJsonObject()));
        m_dateRange.append(item);
    }
}

std::optional<std::string> DemoData::Parameter(int number, std::optional<int> scope) const
{
    for (const QJsonValue &value : m_fixture[u"parameters"].toArray()) {
        const QJsonObject parameter = value.toObject();
        const bool scopeMatches = scope ? parameter[u"scope"].toInt(-1) == *scope : !parameter.contains(u"scope");
        if (parameter[u"number"].toInt() == number && scopeMatches)
            return Text(parameter[u"value"]);
    }
    return std::nullopt;
}

std::string DemoData::Section(const char *key) const
{
    return Text(m_fixture[QLatin1String(key)]);
}

QJsonObject DemoData::UserEntry(const std::string &userName) const
{
    const QJsonObject users = m_fixture[u"users"].toObject();
    const QString name = QString::fromStdString(userName);
    return users[users.contains(name) ? name : m_fixture[u"defaultUser"].toString()].toObject();
}

std::string DemoData::User(const std::string &userName) const
{
    return Text(UserEntry(userName)[u"user"]);
}

std::string DemoData::UserMode(const std::string &userName) const
{
    return Text(UserEntry(userName)[u"userMode"]);
}

std::string DemoData::UserPatients() const
{
    return Text(Patients(m_fixture[u"userPatients"].toArray()));
}

std::optional<std::string> DemoData::GroupPatients(qint64 groupId) const
{
    const QJsonObject members = m_fixture[u"groupPatients"].toObject();
    const QString key = QString::number(groupId);
    if (!members.contains(key))
        return std::nullopt;
    return Text(Patients(members[key].toArray()));
}

std::optional<std::string> DemoData::PatientByCode(const QString &patientCode) const
{
    for (const QJsonValue &value : m_fixture[u"patients"].toArray()) {
        if (value[u"patientCode"].toString() == patientCode)
            return Text(value);
    }
    return std::nullopt;
}

std::optional<std::string> DemoData::PatientById(int patientId) const
{
    const auto patient = Patient(patientId);
    return patient ? std::optional(Text(*patient)) : std::nullopt;
}

std::string DemoData::CurrentPatient() const
{
    return Text(Patient(m_fixture[u"currentPatient"].toInt()).value_or(QJsonObject()));
}

std::string DemoData::Code(const QString &key) const
{
    for (const QJsonValue &value : m_fixture[u"codes"].toArray()) {
        if (value[u"key"].toString() == key)
            return Text(value[u"code"]);
    }
    return "null";
}

std::string DemoData::DateRange(QDate from, QDate to) const
{
    QJsonArray entries;
    for (const QJsonValue &entry : m_dateRange) {
        const QDate day = QDateTime::fromString(entry[u"date1"].toString(), Qt::ISODate).date();
        if (day >= from && day <= to)
            entries.append(entry);
    }
    return Text(entries);
}

bool DemoData::HasWorkItem(int number2) const
{
    for (const QJsonValue &value : m_fixture[u"workItems"].toArray()) {
        if (value[u"number2"].toInt() == number2)
            return true;
    }
    return false;
}

std::optional<QJsonObject> DemoData::Patient(int patientId) const
{
    for (const QJsonValue &value : m_fixture[u"patients"].toArray()) {
        if (value[u"patientId"].toInt() == patientId)
            return value.toObject();
    }
    return std::nullopt;
}

QJsonArray DemoData::Patients(const QJsonArray &ids) const
{
    QJsonArray patients;
    for (const QJsonValue &id : ids) {
        if (const auto patient = Patient(id.toInt()))
            patients.append(*patient);
    }
    return patients;
}

} // namespace Hospital
