/*
 * Builds a short-lived self-signed certificate in memory with OpenSSL and writes it and its
 * private key to two PEM files. The OpenSSL objects and the files are held by owning pointers, so
 * an early return releases them too. The fields and extensions are filled in first and the
 * signature comes last, because it covers everything before it.
 */
#include "tests/support/server/TestCertificate.h"

#include <cstdio>
#include <memory>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace quillrun::testing {

namespace {
// One deleter type serves all the unique_ptrs here, and the overload is picked by pointer type.
// unique_ptr does not call it for null, so fclose never gets a null file.
struct Free {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(X509_EXTENSION* p) const { X509_EXTENSION_free(p); }
    void operator()(FILE* f) const { std::fclose(f); }
};

bool AddExtension(X509* cert, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is given as both issuer and subject, as it signs itself.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    std::unique_ptr<X509_EXTENSION, Free> ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str()));
    // X509_add_ext stores its own copy, so ext is still freed here; -1 appends it at the end.
    return ext && X509_add_ext(cert, ext.get(), -1) == 1;
}
} // namespace

bool MakeSelfSignedCertificate(const std::filesystem::path& folder, const std::vector<std::string>& ipAddresses,
                               const std::vector<std::string>& dnsNames, TestCertificate& out) {
    std::unique_ptr<EVP_PKEY, Free> key(EVP_EC_gen("P-256"));
    std::unique_ptr<X509, Free> cert(X509_new());
    if (!key || !cert) return false;
    // The field counts from zero, so 2 means version 3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Starting an hour in the past keeps a slightly slow clock from rejecting the certificate as
    // not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Quillrun test"), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    std::string san;
    for (const auto& ip : ipAddresses) san += (san.empty() ? "" : ",") + std::string("IP:") + ip;
    for (const auto& dns : dnsNames) san += (san.empty() ? "" : ",") + std::string("DNS:") + dns;
    if (!AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") ||
        (!san.empty() && !AddExtension(cert.get(), NID_subject_alt_name, san)) ||
        X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) {
        return false;
    }
    out.certFile = folder / "test-cert.pem";
    out.keyFile = folder / "test-key.pem";
    std::unique_ptr<FILE, Free> certOut(std::fopen(out.certFile.c_str(), "wb"));
    std::unique_ptr<FILE, Free> keyOut(std::fopen(out.keyFile.c_str(), "wb"));
    return certOut && keyOut && PEM_write_X509(certOut.get(), cert.get()) == 1 &&
           PEM_write_PrivateKey(keyOut.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
}

} // namespace quillrun::testing
