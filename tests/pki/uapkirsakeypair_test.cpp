#include "base/uaunistring.h"
#include "pki/opensslhandles.h"
#include "pki/uapkirsakeypair.h"
#include "tests/pki/errorqueue.h"
#include "tests/pki/samplekey.h"
#include "tests/pki/temporarydirectory.h"

#include <string>
#include <utility>

// Making keys and what they hand out; the files are in uapkirsakeypair_file_test.cpp.

namespace {

using UaPkiRSAKeyPairTest = PkiTest;

bool isEmpty(const UaPkiRSAKeyPair& keyPair)
{
    const UaPkiPrivateKey key = keyPair.privateKey();
    return key.handle() != nullptr && EVP_PKEY_get_id(key.handle()) == EVP_PKEY_NONE;
}

std::string textOf(const UaByteArray& bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(bytes.size())};
}

TEST_F(UaPkiRSAKeyPairTest, a_default_object_has_a_handle_but_no_key)
{
    const UaPkiRSAKeyPair keyPair;
    EXPECT_TRUE(isEmpty(keyPair));
    EXPECT_TRUE(keyPair.getErrors().empty());
    EXPECT_TRUE(keyPair.toDER().isEmpty());
    EXPECT_FALSE(keyPair.getErrors().empty());
    EXPECT_TRUE(keyPair.toPEM(nullptr).isEmpty());
    EXPECT_FALSE(keyPair.getErrors().empty());
    EXPECT_EQ(keyPair.publicKey().keySize(), -1);
}

TEST_F(UaPkiRSAKeyPairTest, a_null_handle_answers_with_nothing)
{
    const UaPkiRSAKeyPair keyPair(nullptr);
    EXPECT_EQ(keyPair.privateKey().handle(), nullptr);
    EXPECT_TRUE(keyPair.toDER().isEmpty());
    EXPECT_TRUE(keyPair.toPEM("x").isEmpty());
    EXPECT_TRUE(keyPair.getErrors().empty());
    EXPECT_EQ(keyPair.publicKey().keySize(), -1);
}

TEST_F(UaPkiRSAKeyPairTest, sizes_that_the_library_refuses_leave_an_empty_key_with_messages)
{
    for (const int size : {0, -1, 1, 511, -2048, 16'385, 0x7FFFFFFF}) {
        const UaPkiRSAKeyPair keyPair(size);
        EXPECT_TRUE(isEmpty(keyPair)) << size;
        EXPECT_FALSE(keyPair.getErrors().empty()) << size;
        EXPECT_EQ(ERR_peek_error(), 0u) << size;
    }
}

TEST_F(UaPkiRSAKeyPairTest, a_new_key_has_its_size_and_the_exponent_65537)
{
    for (const int size : {512, 1024}) {
        const UaPkiRSAKeyPair keyPair(size);
        EXPECT_TRUE(keyPair.getErrors().empty());
        EXPECT_EQ(keyPair.publicKey().keySize(), size);
        BIGNUM* raw = nullptr;
        ASSERT_EQ(EVP_PKEY_get_bn_param(keyPair.privateKey().handle(), "e", &raw), 1);
        const PkiHandle<BIGNUM> exponent(raw);
        EXPECT_EQ(BN_get_word(exponent.get()), 65537u);
    }
}

TEST_F(UaPkiRSAKeyPairTest, two_keys_differ)
{
    EXPECT_FALSE(sampleKeyPair().toDER() == otherKeyPair().toDER());
}

TEST_F(UaPkiRSAKeyPairTest, copies_share_one_key_and_outlive_each_other)
{
    UaPkiRSAKeyPair assigned;
    UaByteArray bytes;
    {
        const UaPkiRSAKeyPair keyPair(512);
        bytes = keyPair.toDER();
        const UaPkiRSAKeyPair copy(keyPair);
        EXPECT_EQ(copy.privateKey().handle(), keyPair.privateKey().handle());
        assigned = copy;
    }
    EXPECT_EQ(assigned.toDER(), bytes);
    const UaPkiRSAKeyPair& itself = assigned;
    assigned = itself;
    EXPECT_EQ(assigned.toDER(), bytes);
    UaPkiRSAKeyPair moved(std::move(assigned));
    assigned = std::move(moved);
    EXPECT_EQ(assigned.toDER(), bytes);
}

TEST_F(UaPkiRSAKeyPairTest, private_key_is_the_same_handle)
{
    const UaPkiPrivateKey first = sampleKeyPair().privateKey();
    EXPECT_EQ(first.handle(), sampleKeyPair().privateKey().handle());
    EXPECT_EQ(first.toDER(), sampleKeyPair().toDER());
}

TEST_F(UaPkiRSAKeyPairTest, public_key_is_the_public_part_alone)
{
    const PkiHandle<EVP_PKEY> handle(sampleKeyPair().publicKey().handle());
    EXPECT_EQ(EVP_PKEY_eq(handle.get(), sampleKeyPair().privateKey().handle()), 1);
    BIGNUM* exponent = nullptr;
    EXPECT_EQ(EVP_PKEY_get_bn_param(handle.get(), "d", &exponent), 0);
    EXPECT_EQ(exponent, nullptr);
    ERR_clear_error();
}

TEST_F(UaPkiRSAKeyPairTest, pem_in_memory_is_pkcs8_and_openssl_reads_it)
{
    const TemporaryDirectory directory;
    const std::string plain = textOf(sampleKeyPair().toPEM(nullptr));
    EXPECT_EQ(plain.rfind("-----BEGIN PRIVATE KEY-----\n", 0), 0u);
    const std::string encrypted = textOf(sampleKeyPair().toPEM("secret"));
    EXPECT_EQ(encrypted.rfind("-----BEGIN ENCRYPTED PRIVATE KEY-----\n", 0), 0u);
    EXPECT_TRUE(sampleKeyPair().getErrors().empty());

    writeBytes(directory.file("plain"), plain);
    writeBytes(directory.file("encrypted"), encrypted);
    const std::string in = "cd " + directory.path() + " && openssl pkey -check -noout -in ";
    EXPECT_NE(outputOf(in + "plain").find("Key is valid"), std::string::npos);
    EXPECT_NE(outputOf(in + "encrypted -passin pass:secret").find("Key is valid"),
              std::string::npos);
    EXPECT_EQ(outputOf(in + "encrypted -passin pass:wrong").find("Key is valid"),
              std::string::npos);
    const std::string parsed =
        outputOf("cd " + directory.path() + " && openssl asn1parse -in encrypted | head -20");
    EXPECT_NE(parsed.find("aes-256-cbc"), std::string::npos) << parsed;
}

TEST_F(UaPkiRSAKeyPairTest, pem_in_memory_refuses_an_empty_password)
{
    EXPECT_TRUE(sampleKeyPair().toPEM("").isEmpty());
    EXPECT_FALSE(sampleKeyPair().getErrors().empty());
}

TEST_F(UaPkiRSAKeyPairTest, der_is_the_rsa_private_key_of_the_standard)
{
    const TemporaryDirectory directory;
    writeBytes(directory.file("key"), textOf(sampleKeyPair().toDER()));
    const std::string parsed =
        outputOf("openssl asn1parse -inform DER -in " + directory.file("key"));
    // A sequence of the version and eight numbers, and nothing else.
    std::size_t numbers = 0;
    for (std::size_t at = parsed.find("INTEGER"); at != std::string::npos;
         at = parsed.find("INTEGER", at + 1)) {
        ++numbers;
    }
    EXPECT_EQ(numbers, 9u) << parsed;
    EXPECT_EQ(parsed.find("OBJECT"), std::string::npos);
}

} // namespace
