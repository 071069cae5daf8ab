#pragma once
// A self-signed certificate and its key made at test time (EC P-256, valid for a
// day), written as PEM files, for the https cases of the loopback server.
#include <filesystem>
#include <string>
#include <vector>

namespace quillrun::testing {

struct TestCertificate {
    std::filesystem::path certFile;
    std::filesystem::path keyFile;
};

// `ipAddresses` and `dnsNames` go into the subject alternative names. False when
// OpenSSL fails (nothing useful is written then).
bool MakeSelfSignedCertificate(const std::filesystem::path& folder, const std::vector<std::string>& ipAddresses,
                               const std::vector<std::string>& dnsNames, TestCertificate& out);

} // namespace quillrun::testing
