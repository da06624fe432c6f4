// SPDX-License-Identifier: MIT
#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

/// Certificates made for one test run with the openssl command, in a temporary folder: a test
/// CA, leaves it signed for 127.0.0.1 and for another host, and a self-signed leaf for
/// 127.0.0.1. Each leaf has its key beside it (NAME.pem, NAME.key).
class TestCertificates
{
public:
    TestCertificates()
    {
        valid = m_dir.isValid()
             && Run({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                     "-keyout", Path("ca.key"), "-out", CaFile(), "-days", "2", "-subj", "/CN=Tornel test CA",
                     "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign"})
             && SignedLeaf("localhost", "127.0.0.1", "IP:127.0.0.1")
             && SignedLeaf("otherhost", "elsewhere.example", "DNS:elsewhere.example")
             && Run({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                     "-keyout", KeyFile("selfsigned"), "-out", CertificateFile("selfsigned"), "-days", "2",
                     "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    }

    QString CaFile() const { return Path("ca.pem"); }
    /// "localhost" (the CA's leaf for 127.0.0.1), "otherhost" (the CA's leaf for another
    /// host name) or "selfsigned" (for 127.0.0.1, signed by itself).
    QString CertificateFile(const QString &leaf) const { return Path(leaf + ".pem"); }
    QString KeyFile(const QString &leaf) const { return Path(leaf + ".key"); }

    bool valid = false;

private:
    QString Path(const QString &name) const { return m_dir.filePath(name); }

    bool SignedLeaf(const QString &leaf, const QString &commonName, const QString &altName)
    {
        QFile extensions(Path(leaf + ".ext"));
        if (!extensions.open(QIODevice::WriteOnly))
            return false;
        extensions.write(QStringLiteral("subjectAltName=%1\nextendedKeyUsage=serverAuth\n").arg(altName).toUtf8());
        extensions.close();
        return Run({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                    KeyFile(leaf), "-out", Path(leaf + ".csr"), "-subj", "/CN=" + commonName})
            && Run({"x509", "-req", "-in", Path(leaf + ".csr"), "-CA", CaFile(), "-CAkey", Path("ca.key"),
                    "-CAcreateserial", "-days", "2", "-extfile", extensions.fileName(), "-out",
                    CertificateFile(leaf)});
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
