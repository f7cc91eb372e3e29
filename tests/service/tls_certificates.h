#pragma once

// Two self-signed certificates for 127.0.0.1 with their EC keys, valid for a hundred years: the
// fetch tests trust the first and not the second.

#include <QByteArray>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace kw::test {

inline const QByteArray kTrustedCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBkDCCATagAwIBAgIUTlezIfMK/bpKIhbx+NExWI2j3F8wCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIwODEyMTEzNVoYDzIxMjYxMTE0
MTIxMTM1WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAAQVUe7TYF4AlexaUWE/StK/MhetYu8qQiNH6COCiDYaGoxRx9hkd3SM
3eFPpe5I1hUPWWcyRU84IH2xvoAoLvjAo2QwYjAdBgNVHQ4EFgQUg6Kszj7bOL8Y
BmoJRcfFE+rYO1swHwYDVR0jBBgwFoAUg6Kszj7bOL8YBmoJRcfFE+rYO1swDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0gAMEUC
IQDWRYlH3+j4jJ1Tzd8rhIeDcMA1kKOYB2DqI2x74s7V8AIgMchW9T3/aA37wePS
Yh1jj7zY7zhm2G/If1tt43Rsu20=
-----END CERTIFICATE-----
)";
inline const QByteArray kTrustedKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgtnBA+ilWT4useVm4
cYIZ3s1Pz8WVg6cgJHjP3Pm4Hs2hRANCAAQVUe7TYF4AlexaUWE/StK/MhetYu8q
QiNH6COCiDYaGoxRx9hkd3SM3eFPpe5I1hUPWWcyRU84IH2xvoAoLvjA
-----END PRIVATE KEY-----
)";

inline const QByteArray kUntrustedCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBkTCCATagAwIBAgIUO5s8pKbAUnDP+/JQw/iizkP/LPEwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIwODEyMTEzNVoYDzIxMjYxMTE0
MTIxMTM1WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAARxPpEmgt8gFGxW/viJolsY8DLtYNJamjG7Tk5A56GQjlAobaTCaF7X
p4ifnixj54F1IqS/iMQ6HAFC2PrcsZb4o2QwYjAdBgNVHQ4EFgQUjrI1DvsAL8gQ
lmlDZeN9nsGwV2YwHwYDVR0jBBgwFoAUjrI1DvsAL8gQlmlDZeN9nsGwV2YwDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0kAMEYC
IQCWvU7Fo+TKFYthN+LCqW1HercvxZaMR8uxtZfg+889ywIhAJtnMWc9u3pBBvAC
IX1nkPFM1OkdHNrqJLyhiXQWuCK7
-----END CERTIFICATE-----
)";
inline const QByteArray kUntrustedKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgRbzLEGLw/qT59enu
4lvsPlJVve2oY26PfzA0Am+EX/ihRANCAARxPpEmgt8gFGxW/viJolsY8DLtYNJa
mjG7Tk5A56GQjlAobaTCaF7Xp4ifnixj54F1IqS/iMQ6HAFC2PrcsZb4
-----END PRIVATE KEY-----
)";

// The "trusted" certificate is trusted for the calling test program only.
inline void TrustTheTestCertificate() {
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.addCaCertificate(QSslCertificate(kTrustedCertificate));
  QSslConfiguration::setDefaultConfiguration(configuration);
}

}  // namespace kw::test
