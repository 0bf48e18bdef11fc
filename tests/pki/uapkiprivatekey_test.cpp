#include "pki/opensslhandles.h"
#include "pki/uapkiprivatekey.h"
#include "tests/pki/errorqueue.h"
#include "tests/pki/samplekey.h"
#include "tests/pki/temporarydirectory.h"

#include <openssl/pem.h>

#include <cstring>
#include <string>
#include <utility>

namespace {

using UaPkiPrivateKeyTest = PkiTest;

constexpr int rsa = 6;

void expectEmpty(const UaPkiPrivateKey& key, const char* what)
{
    EXPECT_FALSE(key.getErrors().empty()) << what;
    ASSERT_NE(key.handle(), nullptr) << what;
    EXPECT_EQ(EVP_PKEY_get_id(key.handle()), EVP_PKEY_NONE) << what;
    EXPECT_TRUE(key.toDER().isEmpty()) << what;
    (void)key.getErrors();
}

UaByteArray bytesOf(const std::string& text)
{
    return {text.data(), static_cast<OpcUa_Int32>(text.size())};
}

TEST_F(UaPkiPrivateKeyTest, a_default_object_has_a_handle_but_no_key)
{
    const UaPkiPrivateKey key;
    ASSERT_NE(key.handle(), nullptr);
    EXPECT_EQ(EVP_PKEY_get_id(key.handle()), EVP_PKEY_NONE);
    EXPECT_TRUE(key.getErrors().empty());
    EXPECT_TRUE(key.toDER().isEmpty());
    EXPECT_FALSE(key.getErrors().empty()) << "the library tells why there are no bytes";
}

TEST_F(UaPkiPrivateKeyTest, a_null_handle_answers_with_nothing)
{
    const UaPkiPrivateKey key(nullptr);
    EXPECT_EQ(key.handle(), nullptr);
    EXPECT_TRUE(key.toDER().isEmpty());
    const UaPkiPrivateKey copy(
        key); // NOLINT(performance-unnecessary-copy-initialization): under test
    EXPECT_EQ(copy.handle(), nullptr);
}

TEST_F(UaPkiPrivateKeyTest, empty_and_garbage_der_is_refused_with_messages)
{
    for (const int type : {rsa, 116, 408, 0, -1, 999'999}) {
        expectEmpty(UaPkiPrivateKey::fromDER(UaByteArray(), type), "empty");
        expectEmpty(UaPkiPrivateKey::fromDER(bytesOf("garbage"), type), "garbage");
    }
}

TEST_F(UaPkiPrivateKeyTest, der_cut_at_any_byte_is_refused_with_messages)
{
    const PkiHandle<EVP_PKEY> small(EVP_RSA_gen(512));
    const UaByteArray whole = UaPkiPrivateKey(small.get()).toDER();
    ASSERT_GT(whole.size(), 200);
    for (OpcUa_Int32 size = 0; size < whole.size(); ++size) {
        const UaPkiPrivateKey key = UaPkiPrivateKey::fromDER(UaByteArray(whole.data(), size), rsa);
        EXPECT_FALSE(key.getErrors().empty()) << size;
        EXPECT_EQ(EVP_PKEY_get_id(key.handle()), EVP_PKEY_NONE) << size;
        EXPECT_EQ(ERR_peek_error(), 0u) << size;
    }
}

TEST_F(UaPkiPrivateKeyTest, der_goes_out_and_in_for_each_type)
{
    struct Row
    {
        const char* name;
        PkiHandle<EVP_PKEY> key;
        int type;
    };
    const Row rows[] = {
        {"RSA", PkiHandle<EVP_PKEY>(EVP_RSA_gen(1024)), rsa},
        {"EC", PkiHandle<EVP_PKEY>(EVP_EC_gen("P-256")), 408},
        {"ED25519", PkiHandle<EVP_PKEY>(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")), 1087},
    };
    for (const Row& row : rows) {
        const UaByteArray bytes = UaPkiPrivateKey(row.key.get()).toDER();
        const UaPkiPrivateKey read = UaPkiPrivateKey::fromDER(bytes, row.type);
        EXPECT_TRUE(read.getErrors().empty()) << row.name;
        EXPECT_EQ(EVP_PKEY_eq(read.handle(), row.key.get()), 1) << row.name;
        EXPECT_EQ(read.toDER(), bytes) << row.name;
        unsigned char* encoded = nullptr;
        const int size = i2d_PrivateKey(row.key.get(), &encoded);
        const PkiLibraryBytes owner(encoded);
        EXPECT_EQ(UaByteArray(encoded, size), bytes) << row.name << ": as the library writes it";
    }
}

TEST_F(UaPkiPrivateKeyTest, der_of_another_type_than_told_is_refused)
{
    expectEmpty(UaPkiPrivateKey::fromDER(sampleKeyPair().toDER(), 408), "RSA read as EC");
}

TEST_F(UaPkiPrivateKeyTest, der_is_what_openssl_reads_and_writes)
{
    const TemporaryDirectory directory;
    const UaByteArray bytes = sampleKeyPair().privateKey().toDER();
    writeBytes(directory.file("ours.der"), std::string(reinterpret_cast<const char*>(bytes.data()),
                                                       static_cast<std::size_t>(bytes.size())));
    const std::string command = "cd " + directory.path() +
                                " && openssl rsa -inform DER -in ours.der -check -noout"
                                " && openssl pkcs8 -topk8 -nocrypt -inform DER -in ours.der"
                                " -outform DER -out pkcs8.der";
    const std::string output = outputOf(command);
    EXPECT_NE(output.find("RSA key ok"), std::string::npos) << output;
    const UaPkiPrivateKey read =
        UaPkiPrivateKey::fromDER(bytesOf(readBytes(directory.file("pkcs8.der"))), rsa);
    EXPECT_EQ(read.toDER(), bytes);
}

TEST_F(UaPkiPrivateKeyTest, copies_share_one_handle_until_the_last)
{
    UaPkiPrivateKey copy;
    EVP_PKEY* handle = nullptr;
    {
        const PkiHandle<EVP_PKEY> raw(EVP_RSA_gen(512));
        const UaPkiPrivateKey key(raw.get());
        handle = key.handle();
        EXPECT_EQ(handle, raw.get());
        const UaPkiPrivateKey second(key);
        EXPECT_EQ(second.handle(), handle);
        copy = second;
    }
    EXPECT_EQ(copy.handle(), handle);
    EXPECT_FALSE(copy.toDER().isEmpty());
    const UaPkiPrivateKey& itself = copy;
    copy = itself;
    EXPECT_FALSE(copy.toDER().isEmpty());
    UaPkiPrivateKey moved(std::move(copy));
    copy = std::move(moved);
    EXPECT_EQ(copy.handle(), handle);
}

TEST_F(UaPkiPrivateKeyTest, empty_and_garbage_pem_is_refused_with_messages)
{
    const std::string texts[] = {
        "",
        "garbage",
        "-----BEGIN PRIVATE KEY-----\n",
        "-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n",
        "-----BEGIN RSA PRIVATE KEY-----\n!!!!\n-----END RSA PRIVATE KEY-----\n",
        std::string("-----BEGIN \0", 12),
        std::string(100'000, '-'),
    };
    for (const std::string& text : texts) {
        expectEmpty(UaPkiPrivateKey::fromPEM(bytesOf(text), nullptr), text.substr(0, 40).c_str());
        expectEmpty(UaPkiPrivateKey::fromPEM(bytesOf(text), "secret"), text.substr(0, 40).c_str());
    }
}

TEST_F(UaPkiPrivateKeyTest, pem_with_text_around_is_read)
{
    const UaByteArray pem = sampleKeyPair().toPEM(nullptr);
    const std::string text = "Some words\n" +
                             std::string(reinterpret_cast<const char*>(pem.data()),
                                         static_cast<std::size_t>(pem.size())) +
                             "more words\n";
    const UaPkiPrivateKey key = UaPkiPrivateKey::fromPEM(bytesOf(text), nullptr);
    EXPECT_TRUE(key.getErrors().empty());
    EXPECT_EQ(key.toDER(), sampleKeyPair().toDER());
}

struct Asked
{
    int count = 0;
    int rwflag = -1;
    const char* answer = "";
    int result = -2; ///< The answer's length when it is -2.
};

int answer(char* buffer, int size, int rwflag, void* userData)
{
    auto& asked = *static_cast<Asked*>(userData);
    ++asked.count;
    asked.rwflag = rwflag;
    const int length = static_cast<int>(std::strlen(asked.answer));
    EXPECT_LE(length, size);
    std::memcpy(buffer, asked.answer, static_cast<std::size_t>(length));
    return asked.result == -2 ? length : asked.result;
}

TEST_F(UaPkiPrivateKeyTest, callback_goes_before_the_password)
{
    const UaByteArray pem = sampleKeyPair().toPEM("right");
    Asked asked;
    asked.answer = "right";
    const UaPkiPrivateKey key = UaPkiPrivateKey::fromPEM(pem, "wrong", answer, &asked);
    EXPECT_EQ(key.toDER(), sampleKeyPair().toDER());
    EXPECT_EQ(asked.count, 1);
    EXPECT_EQ(asked.rwflag, 0);

    Asked lying;
    lying.answer = "wrong";
    expectEmpty(UaPkiPrivateKey::fromPEM(pem, "right", answer, &lying), "callback is wrong");
}

TEST_F(UaPkiPrivateKeyTest, callback_is_not_asked_for_a_plain_key)
{
    Asked asked;
    const UaPkiPrivateKey key =
        UaPkiPrivateKey::fromPEM(sampleKeyPair().toPEM(nullptr), nullptr, answer, &asked);
    EXPECT_EQ(asked.count, 0);
    EXPECT_FALSE(key.toDER().isEmpty());
}

TEST_F(UaPkiPrivateKeyTest, callback_that_refuses_or_claims_too_much_gets_nothing)
{
    const UaByteArray pem = sampleKeyPair().toPEM("right");
    for (const int result : {0, -1, 1'000'000, 0x7FFFFFFF}) {
        Asked asked;
        asked.answer = "right";
        asked.result = result;
        expectEmpty(UaPkiPrivateKey::fromPEM(pem, nullptr, answer, &asked),
                    std::to_string(result).c_str());
    }
}

TEST_F(UaPkiPrivateKeyTest, no_password_and_no_callback_refuse_an_encrypted_key)
{
    expectEmpty(UaPkiPrivateKey::fromPEM(sampleKeyPair().toPEM("secret"), nullptr), "PKCS#8");
    const TemporaryDirectory directory;
    ASSERT_EQ(sampleKeyPair().toPEMFile(directory.file("key").c_str(), "secret"), 0);
    const UaByteArray traditional = bytesOf(readBytes(directory.file("key")));
    expectEmpty(UaPkiPrivateKey::fromPEM(traditional, nullptr), "traditional");
    EXPECT_EQ(UaPkiPrivateKey::fromPEM(traditional, "secret").toDER(), sampleKeyPair().toDER());
}

TEST_F(UaPkiPrivateKeyTest, pem_that_claims_to_be_encrypted_never_asks_on_a_terminal)
{
    const std::string texts[] = {
        "-----BEGIN RSA PRIVATE KEY-----\nProc-Type: 4,ENCRYPTED\n"
        "DEK-Info: AES-256-CBC,00112233445566778899AABBCCDDEEFF\n\nAAAA\n"
        "-----END RSA PRIVATE KEY-----\n",
        "-----BEGIN RSA PRIVATE KEY-----\nProc-Type: 4,ENCRYPTED\n"
        "DEK-Info: DES-EDE3-CBC,0011\n\nAAAA\n-----END RSA PRIVATE KEY-----\n",
        "-----BEGIN RSA PRIVATE KEY-----\nProc-Type: 4,ENCRYPTED\n\nAAAA\n"
        "-----END RSA PRIVATE KEY-----\n",
        "-----BEGIN ENCRYPTED PRIVATE KEY-----\nMAA=\n-----END ENCRYPTED PRIVATE KEY-----\n",
    };
    for (const std::string& text : texts) {
        expectEmpty(UaPkiPrivateKey::fromPEM(bytesOf(text), nullptr), text.c_str());
        expectEmpty(UaPkiPrivateKey::fromPEM(bytesOf(text), ""), text.c_str());
    }
}

TEST_F(UaPkiPrivateKeyTest, messages_hold_neither_the_password_nor_the_key)
{
    const UaByteArray pem = sampleKeyPair().toPEM("right");
    const UaPkiPrivateKey key = UaPkiPrivateKey::fromPEM(pem, "hunter2-wrong");
    for (const UaString& message : key.getErrors()) {
        EXPECT_EQ(std::string(message.toUtf8()).find("hunter2"), std::string::npos);
        EXPECT_EQ(message.view().substr(0, 6), "error:") << "the library's words alone";
    }
}

} // namespace
