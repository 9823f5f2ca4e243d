#include "Tools/ServiceSimulator/SimulatorCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

namespace
{
EVP_PKEY* NewSimulatorKey()
{
    return EVP_EC_gen("P-256");
}

bool AddSimulatorExtension(X509* certificate, X509* issuer, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension == nullptr)
        return false;
    const bool ok = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return ok;
}

X509* NewSimulatorCertificate(EVP_PKEY* key, const char* commonName)
{
    X509* certificate = X509_new();
    X509_set_version(certificate, 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof(serial));
    serial[0] &= 0x7f;
    BIGNUM* number = BN_bin2bn(serial, sizeof(serial), nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate));
    BN_free(number);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 2 * 86400);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, (const unsigned char*)"Vantle Service Simulator", -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, (const unsigned char*)commonName, -1, -1, 0);
    return certificate;
}
} // namespace

namespace
{
// What a PEM writer wrote into a memory buffer.
template <class Writer> std::string WriteSimulatorPem(Writer write)
{
    BIO* bio = BIO_new(BIO_s_mem());
    write(bio);
    char* data = nullptr;
    long length = BIO_get_mem_data(bio, &data);
    std::string pem(data, (size_t)length);
    BIO_free(bio);
    return pem;
}
} // namespace

std::string PublicKeyPem(EVP_PKEY* key)
{
    return WriteSimulatorPem([key](BIO* bio) { PEM_write_bio_PUBKEY(bio, key); });
}

bool MakeSimulatorCertificates(SimulatorCertificates& out, std::string& error)
{
    EVP_PKEY* authorityKey = NewSimulatorKey();
    EVP_PKEY* serverKey = NewSimulatorKey();
    if (authorityKey == nullptr || serverKey == nullptr)
    {
        error = "key generation failed";
        return false;
    }
    X509* authority = NewSimulatorCertificate(authorityKey, "Vantle Service Simulator Test Authority");
    X509_set_issuer_name(authority, X509_get_subject_name(authority));
    bool ok = AddSimulatorExtension(authority, authority, NID_basic_constraints, "critical,CA:TRUE") &&
              AddSimulatorExtension(authority, authority, NID_key_usage, "critical,keyCertSign,cRLSign") &&
              AddSimulatorExtension(authority, authority, NID_subject_key_identifier, "hash") &&
              X509_sign(authority, authorityKey, EVP_sha256()) > 0;

    X509* server = NewSimulatorCertificate(serverKey, "127.0.0.1");
    X509_set_issuer_name(server, X509_get_subject_name(authority));
    ok = ok && AddSimulatorExtension(server, authority, NID_basic_constraints, "critical,CA:FALSE") &&
         AddSimulatorExtension(server, authority, NID_key_usage, "critical,digitalSignature") &&
         AddSimulatorExtension(server, authority, NID_ext_key_usage, "serverAuth") &&
         AddSimulatorExtension(server, authority, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
         AddSimulatorExtension(server, authority, NID_authority_key_identifier, "keyid:always") &&
         X509_sign(server, authorityKey, EVP_sha256()) > 0;
    if (!ok)
    {
        error = "certificate signing failed";
        return false;
    }
    out.authorityPem = WriteSimulatorPem([authority](BIO* bio) { PEM_write_bio_X509(bio, authority); });
    X509_free(authority);
    EVP_PKEY_free(authorityKey);
    out.serverKey = serverKey;
    out.serverCertificate = server;
    return true;
}
