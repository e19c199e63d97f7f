#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

// A certificate authority made at test time with the openssl tool, and a
// server certificate it signed for 127.0.0.1 and localhost. Clients trust the
// authority by adding its certificate; verification is never turned off.
class TestAuthority
{
public:
    // The authority that the tests' clients trust; made once per process.
    static const TestAuthority &trusted();
    // A second authority that no client trusts.
    static const TestAuthority &untrusted();

    bool valid() const { return !certificate.isNull() && !serverCertificate.isNull() && !serverKey.isNull(); }

    QSslCertificate certificate;       // the authority's own
    QSslCertificate serverCertificate; // for 127.0.0.1 and localhost
    QSslKey serverKey;
    QSslCertificate otherNameCertificate; // signed by this authority, for another host only (same key)
    QString error;                        // why it could not be made

private:
    explicit TestAuthority(const QString &name);
};
