// SPDX-License-Identifier: MIT
#pragma once

#include "server/serverconfig.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

/// Certificates made for one test run with the openssl command, in a temporary folder: a test
/// CA (the one a test trusts), leaves it signed for 127.0.0.1, for another host and for
/// 127.0.0.1 but expired, a leaf for 127.0.0.1 from a second CA nobody trusts, and a
/// self-signed leaf for 127.0.0.1. Each leaf has its key beside it (NAME.pem, NAME.key).
class TestCertificates
{
public:
    TestCertificates()
    {
        valid = m_dir.isValid() && Authority("ca", "Tornel test CA") && Authority("otherca", "Unknown test CA")
             && SignedLeaf("localhost", "ca", "127.0.0.1", "IP:127.0.0.1")
             && SignedLeaf("otherhost", "ca", "elsewhere.example", "DNS:elsewhere.example")
             && SignedLeaf("expired", "ca", "127.0.0.1", "IP:127.0.0.1", "-1")
             && SignedLeaf("untrusted", "otherca", "127.0.0.1", "IP:127.0.0.1")
             && Run({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                     "-keyout", KeyFile("selfsigned"), "-out", CertificateFile("selfsigned"), "-days", "2",
                     "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    }

    QString CaFile() const { return Path("ca.pem"); }
    /// "localhost" (the CA's leaf for 127.0.0.1), "otherhost" (the CA's leaf for another
    /// host name), "expired" (the CA's leaf for 127.0.0.1, ended a day before it began),
    /// "untrusted" (the second CA's leaf for 127.0.0.1) or "selfsigned" (for 127.0.0.1,
    /// signed by itself).
    QString CertificateFile(const QString &leaf) const { return Path(leaf + ".pem"); }
    QString KeyFile(const QString &leaf) const { return Path(leaf + ".key"); }
    /// The hospital server's configuration for https with `leaf`.
    Hospital::ServerConfig ServerConfig(const QString &leaf) const
    {
        Hospital::ServerConfig config;
        config.certificateFile = CertificateFile(leaf).toStdString();
        config.privateKeyFile = KeyFile(leaf).toStdString();
        return config;
    }

    bool valid = false;

private:
    QString Path(const QString &name) const { return m_dir.filePath(name); }

    bool Authority(const QString &name, const QString &commonName)
    {
        return Run({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                    Path(name + ".key"), "-out", Path(name + ".pem"), "-days", "2", "-subj", "/CN=" + commonName,
                    "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign"});
    }

    // `days` -1 makes a certificate that ends before it begins: expired from the start.
    bool SignedLeaf(const QString &leaf, const QString &authority, const QString &commonName, const QString &altName,
                    const QString &days = QStringLiteral("2"))
    {
        QFile extensions(Path(leaf + ".ext"));
        if (!extensions.open(QIODevice::WriteOnly))
            return false;
        extensions.write(QStringLiteral("subjectAltName=%1\nextendedKeyUsage=serverAuth\n").arg(altName).toUtf8());
        extensions.close();
        return Run({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                    KeyFile(leaf), "-out", Path(leaf + ".csr"), "-subj", "/CN=" + commonName})
            && Run({"x509", "-req", "-in", Path(leaf + ".csr"), "-CA", Path(authority + ".pem"), "-CAkey",
                    Path(authority + ".key"), "-CAcreateserial", "-days", days, "-extfile", extensions.fileName(),
                    "-out", CertificateFile(leaf)});
    }

    static bool Run(const QStringList &arguments)
    {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"), arguments);
        return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit
            && openssl.exitCode() == 0;
    }

    QTemporaryDir m_dir;
};
