/*
 * Makes a P-256 key and a certificate signed with that same key, then writes both as PEM. It
 * returns false if a checked step fails, and frees both objects either way.
 */
#pragma once
// Writes a throw-away self-signed certificate and its key for 127.0.0.1 as PEM files, for a loopback TLS
// server in tests.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <string>

inline bool WriteSelfSignedCert(const std::string& certPath, const std::string& keyPath) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    bool ok = key && cert;
    if (ok) {
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        // Valid from now for 3600 seconds, one hour.
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer equal to subject is what makes it self-signed.
        X509_set_issuer_name(cert, name);
        // X509_sign returns the signature's size, or 0 on failure.
        ok = X509_sign(cert, key, EVP_sha256()) > 0;
    }
    if (ok) {
        FILE* certFile = std::fopen(certPath.c_str(), "w");
        FILE* keyFile = std::fopen(keyPath.c_str(), "w");
        ok = certFile && keyFile && PEM_write_X509(certFile, cert) == 1 &&
             PEM_write_PrivateKey(keyFile, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        if (certFile) std::fclose(certFile);
        if (keyFile) std::fclose(keyFile);
    }
    // Both free functions accept null, so this also covers a failed allocation.
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}
