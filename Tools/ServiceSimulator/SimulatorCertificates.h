#pragma once

#include <openssl/ssl.h>
#include <string>

// The simulator's own authority, made new for every run, and the server certificate it signs for
// 127.0.0.1 (and "localhost"). The clients trust the authority through the device file, never the system.
struct SimulatorCertificates
{
    std::string authorityPem; // the authority's certificate, written as "ca.pem"
    EVP_PKEY* serverKey = nullptr;
    X509* serverCertificate = nullptr;
};

bool MakeSimulatorCertificates(SimulatorCertificates& out, std::string& error);
std::string PublicKeyPem(EVP_PKEY* key);
