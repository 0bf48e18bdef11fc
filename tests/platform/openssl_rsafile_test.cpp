#include "platform/openssl_rsa.h"
#include "platform/status.h"
#include "tests/platform/cryptosupport.h"
#include "tests/platform/rsatestkeys.h"
#include "tests/platform/rsavectors.h"
#include "tests/support/allocationfaults.h"
#include "tests/support/tracerecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr OpcUa_Int32 pem = 2;
const std::string warning =
    "OpcUa_P_OpenSSL_RSA_pem_password_cb: cannot read password protected key!\n";

const RsaPair& testPair()
{
    static const RsaPair pair = {fromHex(RsaVectors::signingPublicKey),
                                 fromHex(RsaVectors::signingPrivateKey)};
    return pair;
}

/// Asks for the length and loads; empty after a failure.
Bytes load(const std::string& path, const char* password, OpcUa_StatusCode expected = OpcUa_Good)
{
    OpcUa_Key key = {0, {0, nullptr}};
    OpcUa_StatusCode status = OpcUa_P_OpenSSL_RSA_LoadPrivateKey(path.c_str(), pem, password, &key);
    EXPECT_EQ(status, expected);
    if (OpcUa_IsBad(status)) {
        return {};
    }
    Bytes bytes(static_cast<std::size_t>(key.Key.Length));
    key.Key.Data = bytes.data();
    EXPECT_EQ(OpcUa_P_OpenSSL_RSA_LoadPrivateKey(path.c_str(), pem, password, &key), OpcUa_Good);
    EXPECT_EQ(key.Type, OpcUa_Crypto_KeyType_Rsa_Private);
    return bytes;
}

OpcUa_StatusCode save(const std::string& path, const char* password = nullptr)
{
    const OpcUa_Key key = testPair().privateKey();
    return OpcUa_P_OpenSSL_RSA_SavePrivateKey(path.c_str(), pem, password, &key);
}

TEST(RsaFile, password_callback_warns_and_answers_nothing)
{
    std::array<char, 16> buffer{};
    buffer.fill('x');
    const TraceRecorder recorder(OpcUa_TraceLevel_Warning);
    EXPECT_EQ(OpcUa_P_OpenSSL_RSA_pem_password_cb(buffer.data(), 16, 0, nullptr), 0);
    EXPECT_THAT(TraceRecorder::messages(), ElementsAre(warning));
    EXPECT_EQ(buffer[0], 'x');
}

TEST(RsaFile, saved_key_is_the_traditional_form_and_comes_back)
{
    const TestFolder folder;
    ASSERT_EQ(save(folder.path("key.pem")), OpcUa_Good);
    const Bytes bytes = folder.read("key.pem");
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_THAT(text, testing::StartsWith("-----BEGIN RSA PRIVATE KEY-----\n"));
    EXPECT_THAT(text, testing::EndsWith("-----END RSA PRIVATE KEY-----\n"));
    EXPECT_EQ(load(folder.path("key.pem"), nullptr), testPair().privateDer);
    EXPECT_TRUE(folder.openssl("rsa -in key.pem -check -noout"));
    EXPECT_THAT(folder.names(), ElementsAre("key.pem", "openssl.log"));
    expectEmptyErrorQueue();
}

TEST(RsaFile, password_has_no_effect_on_a_saved_key)
{
    // No cipher goes with it, so that the file is plain all the same.
    const TestFolder folder;
    ASSERT_EQ(save(folder.path("without.pem")), OpcUa_Good);
    ASSERT_EQ(save(folder.path("with.pem"), "a password"), OpcUa_Good);
    ASSERT_EQ(save(folder.path("empty.pem"), ""), OpcUa_Good);
    EXPECT_EQ(folder.read("with.pem"), folder.read("without.pem"));
    EXPECT_EQ(folder.read("empty.pem"), folder.read("without.pem"));
    EXPECT_EQ(load(folder.path("with.pem"), "another password"), testPair().privateDer);
}

TEST(RsaFile, saved_key_is_for_its_owner_alone)
{
    const TestFolder folder;
    ASSERT_EQ(save(folder.path("key.pem")), OpcUa_Good);
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(folder.path("key.pem")).permissions(),
              perms::owner_read | perms::owner_write);
}

TEST(RsaFile, formats_other_than_pem_are_not_supported)
{
    const TestFolder folder;
    const OpcUa_Key key = testPair().privateKey();
    OpcUa_Key loaded = {0, {0, nullptr}};
    for (const OpcUa_Int32 format : {-1, 0, 1, 3, 4}) {
        SCOPED_TRACE(format);
        EXPECT_EQ(
            OpcUa_P_OpenSSL_RSA_SavePrivateKey(folder.path("key").c_str(), format, nullptr, &key),
            OpcUa_BadNotSupported);
        EXPECT_EQ(OpcUa_P_OpenSSL_RSA_LoadPrivateKey(folder.path("key").c_str(), format, nullptr,
                                                     &loaded),
                  OpcUa_BadNotSupported);
    }
    EXPECT_THAT(folder.names(), IsEmpty());
}

TEST(RsaFile, null_pointers_and_other_keys_are_refused)
{
    const TestFolder folder;
    const std::string path = folder.path("key.pem");
    const Bytes garbage = pattern(100);
    const OpcUa_Key key = testPair().privateKey();
    const OpcUa_Key publicKey = testPair().publicKey();
    const OpcUa_Key undecodable = keyOver(5, garbage);
    OpcUa_Key loaded = {0, {0, nullptr}};
    EXPECT_EQ(OpcUa_P_OpenSSL_RSA_SavePrivateKey(nullptr, pem, nullptr, &key),
              OpcUa_BadInvalidArgument);
    EXPECT_EQ(OpcUa_P_OpenSSL_RSA_SavePrivateKey(path.c_str(), pem, nullptr, nullptr),
              OpcUa_BadInvalidArgument);
    EXPECT_EQ(OpcUa_P_OpenSSL_RSA_SavePrivateKey(path.c_str(), pem, nullptr, &publicKey),
              OpcUa_BadInvalidArgument);
    EXPECT_EQ(OpcUa_P_OpenSSL_RSA_SavePrivateKey(path.c_str(), pem, nullptr, &undecodable),
              OpcUa_BadUnexpectedError);
    EXPECT_EQ(OpcUa_P_OpenSSL_RSA_LoadPrivateKey(nullptr, pem, nullptr, &loaded),
              OpcUa_BadInvalidArgument);
    EXPECT_EQ(OpcUa_P_OpenSSL_RSA_LoadPrivateKey(path.c_str(), pem, nullptr, nullptr),
              OpcUa_BadInvalidArgument);
    EXPECT_THAT(folder.names(), IsEmpty());
    expectEmptyErrorQueue();
}

TEST(RsaFile, protected_keys_of_the_openssl_program_load_with_their_password_alone)
{
    const TestFolder folder;
    folder.write("private.der", testPair().privateDer);
    const std::array<std::string, 3> commands = {
        "rsa -inform DER -in private.der -traditional -aes256 -passout pass:secret -out key.pem",
        "rsa -inform DER -in private.der -traditional -des3 -passout pass:secret -out key.pem",
        "pkcs8 -topk8 -inform DER -in private.der -passout pass:secret -out key.pem"};
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(folder.openssl(command));
        EXPECT_EQ(load(folder.path("key.pem"), "secret"), testPair().privateDer);
        {
            const TraceRecorder recorder(OpcUa_TraceLevel_Warning);
            load(folder.path("key.pem"), nullptr, OpcUa_Bad);
            EXPECT_THAT(TraceRecorder::messages(), ElementsAre(warning));
        }
        load(folder.path("key.pem"), "Secret", OpcUa_Bad);
        load(folder.path("key.pem"), "", OpcUa_Bad);
        load(folder.path("key.pem"), std::string(5000, 's').c_str(), OpcUa_Bad);
    }
    expectEmptyErrorQueue();
}

TEST(RsaFile, plain_keys_of_the_openssl_program_load_with_and_without_a_password)
{
    const TestFolder folder;
    folder.write("private.der", testPair().privateDer);
    for (const char* const command :
         {"rsa -inform DER -in private.der -traditional -out key.pem",
          "pkcs8 -topk8 -nocrypt -inform DER -in private.der -out key.pem"}) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(folder.openssl(command));
        EXPECT_EQ(load(folder.path("key.pem"), nullptr), testPair().privateDer);
        EXPECT_EQ(load(folder.path("key.pem"), "unused"), testPair().privateDer);
    }
}

TEST(RsaFile, key_of_another_algorithm_is_not_supported)
{
    const TestFolder folder;
    for (const char* const command :
         {"genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out key.pem",
          "genpkey -algorithm ED25519 -out key.pem",
          "genpkey -algorithm RSA-PSS -pkeyopt rsa_keygen_bits:1024 -out key.pem"}) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(folder.openssl(command));
        load(folder.path("key.pem"), nullptr, OpcUa_BadNotSupported);
    }
    expectEmptyErrorQueue();
}

TEST(RsaFile, too_little_room_is_refused)
{
    const TestFolder folder;
    ASSERT_EQ(save(folder.path("key.pem")), OpcUa_Good);
    Bytes room(testPair().privateDer.size(), 0xEE);
    OpcUa_Key key = keyOver(0, room);
    --key.Key.Length;
    EXPECT_EQ(
        OpcUa_P_OpenSSL_RSA_LoadPrivateKey(folder.path("key.pem").c_str(), pem, nullptr, &key),
        OpcUa_BadInvalidArgument);
    EXPECT_EQ(room, Bytes(room.size(), 0xEE));
}

TEST(RsaFile, what_is_no_key_file_is_refused)
{
    const TestFolder folder;
    ASSERT_EQ(save(folder.path("good.pem")), OpcUa_Good);
    const Bytes good = folder.read("good.pem");
    folder.write("empty.pem", {});
    folder.write("garbage.pem", pattern(5000));
    folder.write("zeros.pem", Bytes(100000, 0));
    folder.write("header.pem", fromText("-----BEGIN RSA PRIVATE KEY-----\n"));
    folder.write("claims.pem", fromText("-----BEGIN RSA PRIVATE KEY-----\n"
                                        "Proc-Type: 4,ENCRYPTED\nDEK-Info: AES-256-CBC,00\n\n"
                                        "AAAA\n-----END RSA PRIVATE KEY-----\n"));
    Bytes large = good;
    large.resize(OpcUa_KeyFile_LargestSize + 1, '\n');
    folder.write("large.pem", large);
    ASSERT_TRUE(folder.openssl("rand -out sparse.pem 1"));
    std::filesystem::resize_file(folder.path("sparse.pem"), std::uintmax_t{1} << 42);
    std::filesystem::create_directory(folder.path("folder.pem"));
    for (const char* const name :
         {"missing.pem", "empty.pem", "garbage.pem", "zeros.pem", "header.pem", "claims.pem",
          "large.pem", "sparse.pem", "folder.pem", "missing/key.pem"}) {
        SCOPED_TRACE(name);
        load(folder.path(name), nullptr, OpcUa_Bad);
        load(folder.path(name), "password", OpcUa_Bad);
    }
    load("/dev/zero", nullptr, OpcUa_Bad);
    load("", nullptr, OpcUa_Bad);

    // Text around the key is passed over, up to the largest size.
    large.pop_back();
    folder.write("large.pem", large);
    EXPECT_EQ(load(folder.path("large.pem"), nullptr), testPair().privateDer);
    expectEmptyErrorQueue();
}

TEST(RsaFile, truncation_at_every_byte_is_refused)
{
    const TestFolder folder;
    const RsaPair pair = generateRsaPair(1024);
    const OpcUa_Key saved = pair.privateKey();
    ASSERT_EQ(
        OpcUa_P_OpenSSL_RSA_SavePrivateKey(folder.path("key.pem").c_str(), pem, nullptr, &saved),
        OpcUa_Good);
    const Bytes good = folder.read("key.pem");
    for (std::size_t size = 0; size + 1 < good.size(); ++size) {
        folder.write("cut.pem", Bytes(good.begin(), good.begin() + static_cast<long>(size)));
        OpcUa_Key key = {0, {0, nullptr}};
        ASSERT_EQ(
            OpcUa_P_OpenSSL_RSA_LoadPrivateKey(folder.path("cut.pem").c_str(), pem, nullptr, &key),
            OpcUa_Bad)
            << size;
    }
    expectEmptyErrorQueue();
}

TEST(RsaFile, file_that_can_not_be_written_is_a_failure)
{
    const TestFolder folder;
    EXPECT_EQ(save(folder.path("missing/key.pem")), OpcUa_Bad);
    EXPECT_EQ(save(folder.path("")), OpcUa_Bad);
    EXPECT_THAT(folder.names(), IsEmpty());
}

/// Runs `attempt()` with one of its allocations failing, and hands each result to `verify(result)`. The
/// library allocates some thousand times; every seventh stands for the others.
template <typename Attempt, typename Verify>
void forEverySeventhFailingAllocation(Attempt attempt, Verify verify)
{
    bool hasFailed = true;
    for (std::size_t failAt = 0; hasFailed; failAt += 7) {
        OpcUa_StatusCode status = OpcUa_Good;
        {
            const AllocationFaults faults(failAt);
            status = attempt();
            hasFailed = AllocationFaults::hasFailed();
        }
        ASSERT_TRUE(hasFailed || OpcUa_IsGood(status));
        verify(status);
    }
}

TEST(RsaFile, failing_allocations_of_a_save_leave_the_old_file)
{
    const TestFolder folder;
    const std::string path = folder.path("key.pem");
    folder.write("key.pem", fromText("old"));
    forEverySeventhFailingAllocation([&] { return save(path); },
                                     [&](OpcUa_StatusCode status) {
                                         if (OpcUa_IsBad(status)) {
                                             EXPECT_EQ(folder.read("key.pem"), fromText("old"));
                                         }
                                         EXPECT_THAT(folder.names(), ElementsAre("key.pem"));
                                         folder.write("key.pem", fromText("old"));
                                     });
    EXPECT_EQ(save(path), OpcUa_Good);
    EXPECT_EQ(load(path, nullptr), testPair().privateDer);
    expectEmptyErrorQueue();
}

TEST(RsaFile, failing_allocations_of_a_load_give_no_key_or_the_right_one)
{
    const TestFolder folder;
    const std::string path = folder.path("key.pem");
    ASSERT_EQ(save(path), OpcUa_Good);
    Bytes room;
    forEverySeventhFailingAllocation(
        [&] {
            room.assign(testPair().privateDer.size(), 0);
            OpcUa_Key key = keyOver(0, room);
            return OpcUa_P_OpenSSL_RSA_LoadPrivateKey(path.c_str(), pem, nullptr, &key);
        },
        [&](OpcUa_StatusCode status) {
            if (OpcUa_IsBad(status)) {
                EXPECT_EQ(status, OpcUa_Bad);
            } else {
                EXPECT_EQ(room, testPair().privateDer);
            }
        });
    expectEmptyErrorQueue();
}

} // namespace
