#include "base/uaunistring.h"
#include "pki/opensslhandles.h"
#include "pki/uapkirsakeypair.h"
#include "tests/pki/errorqueue.h"
#include "tests/pki/memoryfileengine.h"
#include "tests/pki/samplekey.h"
#include "tests/pki/temporarydirectory.h"
#include "tests/support/allocationfaults.h"

#include <openssl/pem.h>

#include <cstring>
#include <filesystem>
#include <list>
#include <string>

// Keys in files.

namespace {

bool isEmpty(const UaPkiRSAKeyPair& keyPair)
{
    const UaPkiPrivateKey key = keyPair.privateKey();
    return key.handle() != nullptr && EVP_PKEY_get_id(key.handle()) == EVP_PKEY_NONE;
}

void expectRefused(const UaPkiRSAKeyPair& keyPair, const std::string& what)
{
    EXPECT_TRUE(isEmpty(keyPair)) << what;
    EXPECT_FALSE(keyPair.getErrors().empty()) << what;
}

std::string onlyMessageOf(const UaPkiErrorList& object)
{
    const std::list<UaString> errors = object.getErrors();
    EXPECT_EQ(errors.size(), 1u);
    return errors.empty() ? "" : errors.front().toUtf8();
}

/// What the library's own reader makes of a text.
PkiHandle<EVP_PKEY> readByLibrary(const std::string& text, const char* password)
{
    const PkiErrorScope scope;
    const PkiHandle<BIO> bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
    return PkiHandle<EVP_PKEY>(
        PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, const_cast<char*>(password)));
}

class KeyFileTest : public PkiTest
{
protected:
    /// Reads in both forms, which must agree; the file engine's result.
    UaPkiRSAKeyPair read(const std::string& name, const char* password) const
    {
        const UaPkiRSAKeyPair plain =
            UaPkiRSAKeyPair::fromPEMFile(directory.file(name).c_str(), password);
        UaPkiRSAKeyPair engine = UaPkiRSAKeyPair::fromPEMFile(directory.uniFile(name), password);
        EXPECT_EQ(isEmpty(plain), isEmpty(engine)) << name;
        EXPECT_EQ(plain.getErrors().empty(), !isEmpty(plain)) << name;
        return engine;
    }
    [[nodiscard]] std::string path(const char* name) const { return directory.file(name); }

    TemporaryDirectory directory;
};

TEST_F(KeyFileTest, a_null_key_fails_in_silence_and_an_empty_one_with_messages)
{
    const UaPkiRSAKeyPair null(nullptr);
    EXPECT_EQ(null.toPEMFile(path("key").c_str(), nullptr), -1);
    EXPECT_TRUE(null.getErrors().empty());
    const UaPkiRSAKeyPair empty;
    EXPECT_EQ(empty.toPEMFile(path("key").c_str(), nullptr), -1);
    EXPECT_FALSE(empty.getErrors().empty());
    EXPECT_FALSE(std::filesystem::exists(path("key")));
}

TEST_F(KeyFileTest, a_key_that_is_not_rsa_is_neither_written_nor_read)
{
    const PkiHandle<EVP_PKEY> curve(EVP_EC_gen("P-256"));
    const UaPkiRSAKeyPair keyPair(curve.get());
    EXPECT_EQ(keyPair.toPEMFile(path("key").c_str(), nullptr), -1);
    EXPECT_FALSE(keyPair.getErrors().empty());
    EXPECT_FALSE(std::filesystem::exists(path("key")));

    const UaByteArray pem = keyPair.toPEM(nullptr);
    writeBytes(path("ec"), std::string(reinterpret_cast<const char*>(pem.data()),
                                       static_cast<std::size_t>(pem.size())));
    const UaPkiRSAKeyPair read = UaPkiRSAKeyPair::fromPEMFile(path("ec").c_str(), nullptr);
    EXPECT_TRUE(isEmpty(read));
    EXPECT_NE(onlyMessageOf(read).find("expecting an rsa key"), std::string::npos);
}

TEST_F(KeyFileTest, plain_file_has_the_traditional_form_and_reads_with_and_without_a_password)
{
    ASSERT_EQ(sampleKeyPair().toPEMFile(path("key").c_str(), nullptr), 0);
    const std::string text = readBytes(path("key"));
    EXPECT_EQ(text.rfind("-----BEGIN RSA PRIVATE KEY-----\n", 0), 0u);
    EXPECT_EQ(text.find("ENCRYPTED"), std::string::npos);
    EXPECT_EQ(read("key", nullptr).toDER(), sampleKeyPair().toDER());
    EXPECT_EQ(read("key", "whatever").toDER(), sampleKeyPair().toDER());
}

TEST_F(KeyFileTest, encrypted_file_uses_aes_256_cbc_and_reads_with_its_password_alone)
{
    ASSERT_EQ(sampleKeyPair().toPEMFile(path("key").c_str(), "secret"), 0);
    const std::string text = readBytes(path("key"));
    EXPECT_EQ(text.rfind("-----BEGIN RSA PRIVATE KEY-----\nProc-Type: 4,ENCRYPTED\n"
                         "DEK-Info: AES-256-CBC,",
                         0),
              0u);
    EXPECT_EQ(read("key", "secret").toDER(), sampleKeyPair().toDER());
    expectRefused(read("key", nullptr), "no password");
    expectRefused(read("key", ""), "empty password");
    expectRefused(read("key", "Secret"), "wrong password");
    EXPECT_TRUE(sampleKeyPair().getErrors().empty());
}

TEST_F(KeyFileTest, openssl_reads_our_files_and_we_read_those_of_openssl)
{
    ASSERT_EQ(sampleKeyPair().toPEMFile(path("plain").c_str(), nullptr), 0);
    ASSERT_EQ(sampleKeyPair().toPEMFile(path("encrypted").c_str(), "secret"), 0);
    const std::string in = "cd " + directory.path() + " && openssl rsa ";
    EXPECT_NE(outputOf(in + "-check -noout -in plain").find("RSA key ok"), std::string::npos);
    EXPECT_NE(outputOf(in + "-check -noout -in encrypted -passin pass:secret").find("RSA key ok"),
              std::string::npos);
    struct Row
    {
        const char* name;
        const char* command;
        const char* password;
    };
    const Row rows[] = {
        {"traditional", "openssl rsa -traditional -in plain -out traditional", nullptr},
        {"pkcs8", "openssl pkcs8 -topk8 -nocrypt -in plain -out pkcs8", nullptr},
        {"pkcs8enc", "openssl pkcs8 -topk8 -passout pass:other -in plain -out pkcs8enc", "other"},
        {"aes128", "openssl rsa -traditional -aes128 -passout pass:x -in plain -out aes128", "x"},
        {"des3", "openssl rsa -traditional -des3 -passout pass:x -in plain -out des3", "x"},
        {"behind", "(openssl version; echo; cat plain) > behind", nullptr},
    };
    for (const Row& row : rows) {
        const std::string output = outputOf("cd " + directory.path() + " && " + row.command);
        ASSERT_NE(output.find("exit 0"), std::string::npos) << output;
        EXPECT_EQ(read(row.name, row.password).toDER(), sampleKeyPair().toDER()) << row.name;
    }
}

TEST_F(KeyFileTest, certtool_reads_our_files)
{
    ASSERT_EQ(sampleKeyPair().toPEMFile(path("plain").c_str(), nullptr), 0);
    ASSERT_EQ(sampleKeyPair().toPEMFile(path("encrypted").c_str(), "secret"), 0);
    const std::string command = "certtool --key-info --no-text --infile " + directory.path();
    EXPECT_NE(outputOf(command + "/plain").find("exit 0"), std::string::npos);
    EXPECT_NE(outputOf(command + "/encrypted --password secret").find("exit 0"), std::string::npos);
}

TEST_F(KeyFileTest, an_empty_password_is_refused_and_nothing_is_written)
{
    EXPECT_EQ(sampleKeyPair().toPEMFile(path("key").c_str(), ""), -1);
    EXPECT_FALSE(sampleKeyPair().getErrors().empty());
    EXPECT_FALSE(std::filesystem::exists(path("key")));
}

TEST_F(KeyFileTest, the_first_1024_bytes_of_a_password_count)
{
    const std::string exact(PEM_BUFSIZE, 'p');
    const std::string longer = exact + "more";
    const std::string shorter(PEM_BUFSIZE - 1, 'p');
    ASSERT_EQ(sampleKeyPair().toPEMFile(path("key").c_str(), longer.c_str()), 0);
    EXPECT_FALSE(isEmpty(read("key", longer.c_str())));
    EXPECT_FALSE(isEmpty(read("key", exact.c_str())));
    EXPECT_TRUE(isEmpty(read("key", shorter.c_str())));
    const UaByteArray pem = sampleKeyPair().toPEM(longer.c_str());
    EXPECT_FALSE(UaPkiPrivateKey::fromPEM(pem, exact.c_str()).toDER().isEmpty());
}

TEST_F(KeyFileTest, passwords_of_any_bytes_work)
{
    for (const char* password : {"a", "four", "\xC3\xBC\xF0\x9F\x94\x91", "\xFF\x01", "100%s%n"}) {
        ASSERT_EQ(sampleKeyPair().toPEMFile(path("key").c_str(), password), 0);
        EXPECT_EQ(read("key", password).toDER(), sampleKeyPair().toDER()) << password;
    }
}

TEST_F(KeyFileTest, a_place_that_can_not_be_written_fails_with_the_librarys_messages)
{
    const std::string places[] = {path("missing/key"), directory.path(), "", path("a/../b/c")};
    for (const std::string& place : places) {
        EXPECT_EQ(sampleKeyPair().toPEMFile(place.c_str(), nullptr), -1) << place;
        EXPECT_FALSE(sampleKeyPair().getErrors().empty()) << place;
    }
    EXPECT_EQ(sampleKeyPair().toPEMFile(nullptr, nullptr), -1);
    EXPECT_FALSE(sampleKeyPair().getErrors().empty());
}

TEST_F(KeyFileTest, a_failure_keeps_the_file_that_was_there)
{
    writeBytes(path("key"), "old");
    EXPECT_EQ(UaPkiRSAKeyPair().toPEMFile(path("key").c_str(), nullptr), -1);
    EXPECT_EQ(sampleKeyPair().toPEMFile(path("key").c_str(), ""), -1);
    (void)sampleKeyPair().getErrors();
    EXPECT_EQ(readBytes(path("key")), "old");
}

TEST_F(KeyFileTest, a_missing_file_is_told_in_the_words_of_each_form)
{
    const UaPkiRSAKeyPair engine =
        UaPkiRSAKeyPair::fromPEMFile(directory.uniFile("missing"), nullptr);
    EXPECT_TRUE(isEmpty(engine));
    EXPECT_EQ(onlyMessageOf(engine), "Could not open file for reading");
    const UaPkiRSAKeyPair plain = UaPkiRSAKeyPair::fromPEMFile(path("missing").c_str(), nullptr);
    EXPECT_TRUE(isEmpty(plain));
    EXPECT_NE(plain.getErrors().front().view().find("No such file"), std::string_view::npos);
    expectRefused(UaPkiRSAKeyPair::fromPEMFile(static_cast<const char*>(nullptr), nullptr),
                  "null path");
    expectRefused(UaPkiRSAKeyPair::fromPEMFile(UaUniString(), nullptr), "null path");
}

TEST_F(KeyFileTest, what_is_no_file_and_what_is_too_large_is_not_read)
{
    expectRefused(UaPkiRSAKeyPair::fromPEMFile("/dev/zero", nullptr), "device");
    expectRefused(UaPkiRSAKeyPair::fromPEMFile(UaUniString("/dev/zero"), nullptr), "device");
    expectRefused(UaPkiRSAKeyPair::fromPEMFile(directory.path().c_str(), nullptr), "directory");
    expectRefused(UaPkiRSAKeyPair::fromPEMFile(directory.uniFile("."), nullptr), "directory");

    ASSERT_EQ(sampleKeyPair().toPEMFile(path("key").c_str(), nullptr), 0);
    const std::string key = readBytes(path("key"));
    const std::size_t bound = 1024 * 1024;
    writeBytes(path("exact"), std::string(bound - key.size() - 1, 'x') + "\n" + key);
    EXPECT_EQ(read("exact", nullptr).toDER(), sampleKeyPair().toDER());
    writeBytes(path("more"), std::string(bound - key.size(), 'x') + "\n" + key);
    EXPECT_TRUE(isEmpty(read("more", nullptr)));
    EXPECT_EQ(onlyMessageOf(UaPkiRSAKeyPair::fromPEMFile(path("more").c_str(), nullptr)),
              "The file is too large");
    EXPECT_EQ(onlyMessageOf(UaPkiRSAKeyPair::fromPEMFile(directory.uniFile("more"), nullptr)),
              "The file is too large");

    writeBytes(path("sparse"), key);
    std::filesystem::resize_file(path("sparse"), std::uintmax_t{4} << 40u);
    EXPECT_TRUE(isEmpty(read("sparse", nullptr)));
}

TEST_F(KeyFileTest, a_file_cut_at_any_byte_is_refused_or_complete)
{
    const UaPkiRSAKeyPair small(512);
    ASSERT_EQ(small.toPEMFile(path("key").c_str(), nullptr), 0);
    const std::string whole = readBytes(path("key"));
    for (std::size_t size = 0; size < whole.size() - 1; ++size) {
        writeBytes(path("cut"), whole.substr(0, size));
        EXPECT_TRUE(isEmpty(read("cut", "secret"))) << size;
    }
    writeBytes(path("cut"), whole.substr(0, whole.size() - 1));
    EXPECT_EQ(read("cut", nullptr).toDER(), small.toDER()) << "without the last line break";
}

TEST_F(KeyFileTest, a_changed_byte_never_gives_another_key_of_the_same_text)
{
    const UaPkiRSAKeyPair small(512);
    ASSERT_EQ(small.toPEMFile(path("key").c_str(), "secret"), 0);
    const std::string whole = readBytes(path("key"));
    for (std::size_t at = 0; at < whole.size(); ++at) {
        std::string changed = whole;
        changed[at] = static_cast<char>(changed[at] ^ 0x01);
        writeBytes(path("changed"), changed);
        const UaPkiRSAKeyPair key = UaPkiRSAKeyPair::fromPEMFile(path("changed").c_str(), "secret");
        EXPECT_EQ(ERR_peek_error(), 0u) << at;
        EXPECT_EQ(key.getErrors().empty(), !isEmpty(key)) << at;
        EXPECT_EQ(isEmpty(key), readByLibrary(changed, "secret") == nullptr) << at;
    }
}

TEST_F(KeyFileTest, the_engines_form_works_on_any_engine)
{
    ASSERT_EQ(sampleKeyPair().toPEMFile(path("key").c_str(), "secret"), 0);
    const std::string text = readBytes(path("key"));
    MemoryFileEngine engine;
    engine.files["stored key"] = text;
    const UaPkiRSAKeyPair key = UaPkiRSAKeyPair::fromPEMFile(UaUniString("stored key"), "secret");
    EXPECT_EQ(key.toDER(), sampleKeyPair().toDER());
    EXPECT_EQ(engine.openStreams(), 0u);

    engine.failReading = true;
    const UaPkiRSAKeyPair failed =
        UaPkiRSAKeyPair::fromPEMFile(UaUniString("stored key"), "secret");
    EXPECT_TRUE(isEmpty(failed));
    EXPECT_EQ(onlyMessageOf(failed), "Could not read file");
    EXPECT_EQ(engine.openStreams(), 0u) << "the file is closed after a failure too";
}

int giveRight(char* buffer, int /*size*/, int /*rwflag*/, void* userData)
{
    ++*static_cast<int*>(userData);
    std::memcpy(buffer, "right", 5);
    return 5;
}

TEST_F(KeyFileTest, callback_is_asked_with_its_data_instead_of_the_password)
{
    ASSERT_EQ(sampleKeyPair().toPEMFile(path("key").c_str(), "right"), 0);
    int count = 0;
    EXPECT_FALSE(
        isEmpty(UaPkiRSAKeyPair::fromPEMFile(path("key").c_str(), "wrong", giveRight, &count)));
    EXPECT_FALSE(isEmpty(
        UaPkiRSAKeyPair::fromPEMFile(directory.uniFile("key"), nullptr, giveRight, &count)));
    EXPECT_EQ(count, 2);
}

TEST_F(KeyFileTest, memory_short_at_any_allocation_leaves_an_empty_key_with_a_message)
{
    ASSERT_EQ(sampleKeyPair().toPEMFile(path("key").c_str(), nullptr), 0);
    const UaUniString uniPath = directory.uniFile("key");
    const auto verify = [](const UaPkiRSAKeyPair& key) { EXPECT_TRUE(isEmpty(key)); };
    EXPECT_GT(forEveryFailingAllocation(
                  [&] { return UaPkiRSAKeyPair::fromPEMFile(uniPath, nullptr); }, verify),
              0u);
    EXPECT_GT(
        forEveryFailingAllocation(
            [&] { return UaPkiRSAKeyPair::fromPEMFile(path("key").c_str(), nullptr); }, verify),
        0u);
}

} // namespace
