#include "certificates/certificatefiles.h"
#include "certificates/certificatereplacement.h"
#include "tests/support/configsample.h"
#include "tests/support/smalldisk.h"
#include "tests/support/unprivileged.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

UaPkiCertificate makeCertificate(const UaPkiRSAKeyPair& keyPair)
{
    UaPkiIdentity subject;
    subject.commonName = "New";
    UaPkiCertificateInfo info;
    info.validTime = 1000;
    return {info, subject, keyPair, false, UaPkiCertificate::Sha256WithRsa};
}

struct stat statusOf(const QString& path)
{
    struct stat status = {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0) {
        qFatal("no %s", qPrintable(path));
    }
    return status;
}

int modeOf(const QString& path)
{
    return int(statusOf(path).st_mode & 07777);
}

} // namespace

class CertificateReplacementTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_keyPair = UaPkiRSAKeyPair(1024);
        m_certificate = makeCertificate(m_keyPair);
        QVERIFY(!m_certificate.isNull());
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_new = {m_certificate,
                 m_keyPair,
                 {},
                 m_dir->filePath(u"ä b.der"_s),
                 m_dir->filePath(u"ä b.pem"_s)};
    }

    void new_files_hold_certificate_and_key()
    {
        QVERIFY(replaceCertificate(m_new));
        QVERIFY(loadCertificate(m_new.certificateFile).thumbPrint() == m_certificate.thumbPrint());
        QVERIFY(readFile(m_new.keyFile).startsWith("-----BEGIN RSA PRIVATE KEY-----"));
        const UaPkiRSAKeyPair key =
            UaPkiRSAKeyPair::fromPEMFile(QFile::encodeName(m_new.keyFile).constData(), nullptr);
        QVERIFY(key.publicKey().toDER() == m_keyPair.publicKey().toDER());
        QCOMPARE(modeOf(m_new.keyFile), 0600);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 2);
    }

    void password_protects_the_key()
    {
        m_new.password = "pass phrase";
        QVERIFY(replaceCertificate(m_new));
        const QByteArray path = QFile::encodeName(m_new.keyFile);
        QVERIFY(UaPkiRSAKeyPair::fromPEMFile(path.constData(), nullptr).toDER().isEmpty());
        QVERIFY(!UaPkiRSAKeyPair::fromPEMFile(path.constData(), "pass phrase").toDER().isEmpty());
    }

    void replaced_key_keeps_mode_and_owner_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("owner alone") << 0600;
        QTest::newRow("readable for the group") << 0640;
        QTest::newRow("read-only") << 0400;
        QTest::newRow("open") << 0644;
    }

    void replaced_key_keeps_mode_and_owner()
    {
        QFETCH(const int, mode);
        for (const QString& file : {m_new.certificateFile, m_new.keyFile}) {
            writeFile(file, "old");
            QCOMPARE(chmod(QFile::encodeName(file).constData(), mode_t(mode)), 0);
        }
        const bool isRoot = geteuid() == 0;
        if (isRoot) {
            QCOMPARE(chown(QFile::encodeName(m_new.keyFile).constData(), 1234, 5678), 0);
        }
        QVERIFY(replaceCertificate(m_new));
        QCOMPARE(modeOf(m_new.keyFile), mode);
        QVERIFY(!isRoot || statusOf(m_new.keyFile).st_uid == 1234);
        QVERIFY(!isRoot || statusOf(m_new.keyFile).st_gid == 5678);
        QVERIFY(!loadCertificate(m_new.certificateFile).isNull());
    }

    void what_does_not_belong_together_touches_nothing_data()
    {
        QTest::addColumn<bool>("hasCertificate");
        QTest::addColumn<bool>("hasKey");
        QTest::newRow("no certificate") << false << true;
        QTest::newRow("no key") << true << false;
        QTest::newRow("another key") << true << true;
    }

    void what_does_not_belong_together_touches_nothing()
    {
        QFETCH(const bool, hasCertificate);
        QFETCH(const bool, hasKey);
        writeOldFiles();
        m_new.certificate = hasCertificate ? m_certificate : UaPkiCertificate();
        m_new.keyPair = hasKey ? UaPkiRSAKeyPair(1024) : UaPkiRSAKeyPair();
        QVERIFY(!replaceCertificate(m_new));
        expectOldFiles();
    }

    void folder_that_takes_no_file_keeps_both_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("of the certificate") << u"certs"_s;
        QTest::newRow("of the key") << u"private"_s;
    }

    void folder_that_takes_no_file_keeps_both()
    {
        QFETCH(const QString, folder);
        QFile::setPermissions(m_dir->path(), QFile::Permissions(0x7777));
        for (const QString& name : {u"certs"_s, u"private"_s}) {
            QVERIFY(QDir(m_dir->path()).mkdir(name));
            QFile::setPermissions(m_dir->filePath(name), QFile::Permissions(0x7777));
        }
        m_new.certificateFile = m_dir->filePath(u"certs/a.der"_s);
        m_new.keyFile = m_dir->filePath(u"private/a.pem"_s);
        writeOldFiles();
        QFile::setPermissions(m_dir->filePath(folder), QFile::Permissions(0x5555));
        {
            const Unprivileged user;
            QVERIFY(!replaceCertificate(m_new));
        }
        expectOldFiles();
        for (const QString& name : {u"certs"_s, u"private"_s}) {
            QCOMPARE(QDir(m_dir->filePath(name)).entryList(QDir::Files).size(), 1);
        }
    }

    void missing_folder_keeps_the_other_file_data()
    {
        QTest::addColumn<bool>("isOfKey");
        QTest::newRow("of the certificate") << false;
        QTest::newRow("of the key") << true;
    }

    void missing_folder_keeps_the_other_file()
    {
        QFETCH(const bool, isOfKey);
        writeOldFiles();
        const QString other = isOfKey ? m_new.certificateFile : m_new.keyFile;
        (isOfKey ? m_new.keyFile : m_new.certificateFile) = m_dir->filePath(u"none/file"_s);
        QVERIFY(!replaceCertificate(m_new));
        QCOMPARE(readFile(other), "old");
        QVERIFY(!QFile::exists(m_dir->filePath(u"none"_s)));
    }

    void full_disk_keeps_both_data()
    {
        QTest::addColumn<bool>("isForKey");
        QTest::newRow("for the certificate") << false;
        QTest::newRow("for the key") << true;
    }

    void full_disk_keeps_both()
    {
        QFETCH(const bool, isForKey);
        SmallDisk disk(64);
        if (!disk.isMounted()) {
            QSKIP(qPrintable(disk.reason()));
        }
        (isForKey ? m_new.keyFile : m_new.certificateFile) = disk.filePath(u"file"_s);
        writeOldFiles();
        disk.fillUpTo(0);
        QVERIFY(!replaceCertificate(m_new));
        expectOldFiles();
    }

    void certificate_that_cannot_take_its_name_keeps_both()
    {
        writeOldFiles();
        // A file that something is mounted on can be opened, but not replaced.
        const QByteArray mountPoint = QFile::encodeName(m_new.certificateFile);
        if (mount(mountPoint.constData(), mountPoint.constData(), nullptr, MS_BIND, nullptr) != 0) {
            QSKIP("mounting takes root");
        }
        const bool isReplaced = replaceCertificate(m_new);
        QCOMPARE(umount(mountPoint.constData()), 0);
        QVERIFY(!isReplaced);
        expectOldFiles();
    }

private:
    void writeOldFiles() const
    {
        writeFile(m_new.certificateFile, "old");
        writeFile(m_new.keyFile, "old");
    }
    void expectOldFiles() const
    {
        QCOMPARE(readFile(m_new.certificateFile), "old");
        QCOMPARE(readFile(m_new.keyFile), "old");
    }

    UaPkiRSAKeyPair m_keyPair;
    UaPkiCertificate m_certificate;
    std::unique_ptr<QTemporaryDir> m_dir;
    CertificateReplacement m_new;
};

QTEST_GUILESS_MAIN(CertificateReplacementTest)

#include "certificatereplacement_test.moc"
