/*
 * Exercises the process-wide preference store: XML goes in through read(), comes out through
 * write(), and in between the tests compare the records with two global switches of the algorithms
 * library. The fixture releases the single instance around each test, so every test builds its own
 * store, and it puts both globals back afterwards. Building a store also reads a preference file
 * beside the program, if there is one. The first test therefore controls that file itself, while
 * the others set or read in the values they check.
 */
#include "core/VeltraneDLL.h"
#include "prefs/nodePreferenceValue.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QXmlStreamWriter>

using namespace VLT::Interfaces;

namespace {

using Store = nodePreferenceValue;

// Keeps the algorithms library's switches and the store as a test found them.
class PreferenceStore : public ::testing::Test
{
protected:
    // Both globals are saved before the test can build a store, because building one may overwrite
    // them from the preference file.
    void SetUp() override
    {
        m_coreNum = gOpenMP_core_num;
        m_xResidual = gCalculate_x_residual;
        Store::releaseInstance();
    }
    // The instance goes first and the globals are put back last, so neither records nor switches
    // carry over into the next test.
    void TearDown() override
    {
        Store::releaseInstance();
        gOpenMP_core_num = m_coreNum;
        gCalculate_x_residual = m_xResidual;
    }

    static QDomElement parse(QDomDocument& doc, const QString& xml)
    {
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and so
        // cannot be used in a function that returns one.
        EXPECT_TRUE(doc.setContent(xml));
        return doc.documentElement();
    }

    // Builds the store if the test has not asked for it yet. The tests pass roots named Any as
    // well as DefaultParameterProject, so the groups are found whatever the root is called.
    static void read(const QString& xml)
    {
        QDomDocument doc;
        QDomElement root = parse(doc, xml);
        Store::Instance()->ReadFromXML(root);
    }

    // The store only appends its groups to the element it is given, so the doctype and the root
    // have to be made here.
    static QDomDocument write()
    {
        QDomDocument doc(QStringLiteral("DefaultParameterProject"));
        QDomElement root = doc.createElement(QStringLiteral("DefaultParameterProject"));
        doc.appendChild(root);
        Store::Instance()->Save2XML(doc, root);
        return doc;
    }

    static QString written(const char* group, const char* key)
    {
        // The fallback tells a missing attribute from one written with an empty value. A missing
        // group gives the fallback too, since attribute() on a null element returns the default.
        return write().documentElement().firstChildElement(group).attribute(key, QStringLiteral("<absent>"));
    }

    unsigned short m_coreNum = 0;
    bool m_xResidual = false;
};

} // namespace

// Three stores are built in turn: without a file, with a good file and with a broken one. The
// order matters, because the last check expects the 3 that the second store left in the global.
TEST_F(PreferenceStore, StartsFromDefaultsOrFromTheFileBesideTheProgram)
{
    const QString path = Store::preferenceFilePath();
    // A preference file shipped beside the program is set aside meanwhile.
    struct Aside
    {
        QString path, kept;
        // Runs on an early exit through ASSERT as well. The test's own file has to be removed
        // first, because QFile::rename does not overwrite an existing file.
        ~Aside()
        {
            QFile::remove(path);
            if (QFile::exists(kept))
                QFile::rename(kept, path);
        }
    } aside{path, path + QStringLiteral(".kept-by-test")};
    if (QFile::exists(path)) {
        ASSERT_TRUE(QFile::rename(path, aside.kept));
    }

    // Both values differ from the store's defaults of 1 and false, so a store that pushed its
    // defaults into the library would be noticed.
    gOpenMP_core_num = 5;
    gCalculate_x_residual = true;
    Store* store = Store::Instance();
    EXPECT_EQ(Store::Instance(), store);
    const auto& basic = store->getBasicSet();
    EXPECT_EQ(basic.getCoreNum(), 1);
    EXPECT_FALSE(basic.getCalculateXResidual());
    EXPECT_EQ(basic.getLanguage(), 1); // English
    EXPECT_EQ(basic.getOpenPath(), QDir::currentPath());
    EXPECT_EQ(basic.getSavePath(), QDir::currentPath());
    EXPECT_TRUE(basic.getUserName().isEmpty());
    EXPECT_TRUE(basic.getCipher().isEmpty());
    EXPECT_FALSE(basic.getBEncryption());
    EXPECT_TRUE(store->getReportSet().getUser().isEmpty());
    EXPECT_TRUE(store->getDataBaseSet().getNote2().isEmpty());
    EXPECT_FALSE(store->getAboutCompanySet().getAcceptUpdata());
    EXPECT_EQ(gOpenMP_core_num, 5);   // no file: the library keeps its switches
    EXPECT_TRUE(gCalculate_x_residual);

    // A store built later reads the file again.
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<!DOCTYPE DefaultParameterProject>\n<DefaultParameterProject>\n"
                   "  <m_basicSet mCoreNum=\"3\" mCalculateXResidual=\"0\" mLanguage=\"0\" mOpenPath=\"/data\"/>\n"
                   "  <m_reportSet mUser=\"Ada\"/>\n</DefaultParameterProject>\n");
    }
    Store::releaseInstance();
    // The second call finds no instance left and has to be harmless.
    Store::releaseInstance();
    store = Store::Instance();
    // The file can go as soon as the store is built; the checks that follow look only at what was
    // loaded into memory.
    QFile::remove(path);
    EXPECT_EQ(store->getBasicSet().getCoreNum(), 3);
    EXPECT_EQ(store->getBasicSet().getLanguage(), 0);
    EXPECT_EQ(store->getBasicSet().getOpenPath(), QStringLiteral("/data"));
    // The file names mOpenPath but not mSavePath, so one path is loaded and the other keeps its
    // default within the same group.
    EXPECT_EQ(store->getBasicSet().getSavePath(), QDir::currentPath());
    EXPECT_EQ(store->getReportSet().getUser(), QStringLiteral("Ada"));
    EXPECT_TRUE(store->getReportSet().getCompany().isEmpty());
    EXPECT_EQ(gOpenMP_core_num, 3);
    EXPECT_FALSE(gCalculate_x_residual);

    // Malformed content leaves the defaults and the switches alone.
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The text breaks off inside a tag. The 7 must not get through: the new record shows the
        // default 1, and the global still holds 3 from the store before.
        file.write("<DefaultParameterProject><m_basicSet mCoreNum=\"7\"");
    }
    Store::releaseInstance();
    store = Store::Instance();
    QFile::remove(path);
    EXPECT_EQ(store->getBasicSet().getCoreNum(), 1);
    EXPECT_EQ(gOpenMP_core_num, 3);
}

// The core count is followed to three places: the record, the library's global and the attribute
// written out again.
TEST_F(PreferenceStore, CoreCountReachesTheAlgorithmsLibrary)
{
    // Text that is not a number from 0 to 65535 becomes 0 instead of wrapping: 70000 cut to 16
    // bits would be 4464, and -1 would be 65535. The last row is the largest count that fits.
    const struct
    {
        const char* text;
        unsigned short expected;
    } cases[] = {{"8", 8}, {"0", 0}, {"-1", 0}, {"70000", 0}, {"abc", 0}, {"65535", 65535}};
    for (const auto& c : cases) {
        // No row expects 99, so a read that left the global alone would fail in each case.
        gOpenMP_core_num = 99;
        read(QStringLiteral("<Any><m_basicSet mCoreNum=\"%1\"/></Any>").arg(c.text));
        EXPECT_EQ(Store::Instance()->getBasicSet().getCoreNum(), c.expected) << c.text;
        EXPECT_EQ(gOpenMP_core_num, c.expected) << c.text;
        EXPECT_EQ(written("m_basicSet", "mCoreNum"), QString::number(c.expected)) << c.text;
    }

    // A 2 counts as true and is written back as 1, so the file ends up with a plain flag.
    read(QStringLiteral("<Any><m_basicSet mCalculateXResidual=\"2\"/></Any>"));
    EXPECT_TRUE(Store::Instance()->getBasicSet().getCalculateXResidual());
    EXPECT_TRUE(gCalculate_x_residual);
    EXPECT_EQ(written("m_basicSet", "mCalculateXResidual"), QStringLiteral("1"));
    read(QStringLiteral("<Any><m_basicSet mCalculateXResidual=\"0\"/></Any>"));
    EXPECT_FALSE(gCalculate_x_residual);

    // A file without the value hands the current one over again.
    Store::Instance()->getBasicSet().mCoreNum = 6;
    // The record holds 6 and the global is put out of step with it. The XML that follows has no
    // m_basicSet at all, yet reading it must bring the global back to 6.
    gOpenMP_core_num = 0;
    read(QStringLiteral("<DefaultParameterProject><m_GaussiaFilter m_nWndSize_L=\"3\"/></DefaultParameterProject>"));
    EXPECT_EQ(gOpenMP_core_num, 6);
    EXPECT_EQ(Store::Instance()->getBasicSet().getCoreNum(), 6);
}

TEST_F(PreferenceStore, MissingKeysKeepTheCurrentValues)
{
    Store* store = Store::Instance();
    // The save path comes before the open path in this argument list. Both are strings, so a
    // swapped pair would still compile.
    store->getBasicSet().setDefaultPara(1, 4, true, QStringLiteral("/save"), QStringLiteral("/open"),
                                        QStringLiteral("ann"), QStringLiteral("pw"), true);
    store->getReportSet().setDefaultPara(QStringLiteral("u"), QStringLiteral("c"), QStringLiteral("f"),
                                         QStringLiteral("p"), QStringLiteral("r"));
    store->getAboutCompanySet().setDefaultPara(1, 1, QStringLiteral("a@b"), 0, QString());
    // Taken in whatever form the record holds it, so the later check asks only whether the read
    // left it alone.
    const QString cipher = store->getBasicSet().getCipher();

    // Presence decides, not content: mUser is there but empty and clears the user, while the
    // remark is not mentioned and stays "r".
    read(QStringLiteral("<Any><m_basicSet mSavePath=\"/elsewhere\"/><m_reportSet mUser=\"\"/></Any>"));
    const auto& basic = store->getBasicSet();
    EXPECT_EQ(basic.getSavePath(), QStringLiteral("/elsewhere"));
    EXPECT_EQ(basic.getOpenPath(), QStringLiteral("/open"));
    EXPECT_EQ(basic.getLanguage(), 1);
    EXPECT_EQ(basic.getCoreNum(), 4);
    EXPECT_TRUE(basic.getCalculateXResidual());
    EXPECT_TRUE(basic.getBEncryption());
    EXPECT_EQ(basic.getUserName(), QStringLiteral("ann"));
    EXPECT_EQ(basic.getCipher(), cipher);
    EXPECT_TRUE(store->getReportSet().getUser().isEmpty());
    EXPECT_EQ(store->getReportSet().getRemark(), QStringLiteral("r"));
    EXPECT_TRUE(store->getAboutCompanySet().getSendInformation());
    EXPECT_EQ(store->getAboutCompanySet().getSentEmail(), QStringLiteral("a@b"));
}

// The two groups treat a switched-off flag differently. Without encryption the user name and the
// password are already dropped on reading; the sender's address stays in the record and is blanked
// only in the output.
TEST_F(PreferenceStore, ConditionalFieldsAreClearedOrLeftOutOfTheFile)
{
    read(QStringLiteral("<Any><m_basicSet mBprojectEncryption=\"0\" mUserName=\"bob\" mCipher=\"secret\"/>"
                        "<m_aboutCompany mBSendInformation=\"0\" mSentEail=\"x@y\" mBAcceptInformation=\"1\""
                        " mAcceptEail=\"me@here\"/></Any>"));
    Store* store = Store::Instance();
    EXPECT_TRUE(store->getBasicSet().getUserName().isEmpty());
    EXPECT_TRUE(store->getBasicSet().getCipher().isEmpty());
    EXPECT_EQ(store->getAboutCompanySet().getSentEmail(), QStringLiteral("x@y"));

    const QDomElement root = write().documentElement();
    // An empty string here, not the fallback, means that the attribute is still written, only
    // without a value.
    EXPECT_EQ(root.firstChildElement("m_basicSet").attribute("mUserName", "<absent>"), QString());
    EXPECT_EQ(root.firstChildElement("m_basicSet").attribute("mCipher", "<absent>"), QString());
    EXPECT_EQ(root.firstChildElement("m_aboutCompany").attribute("mSentEail", "<absent>"), QString());
    EXPECT_EQ(root.firstChildElement("m_aboutCompany").attribute("mAcceptEail"), QStringLiteral("me@here"));
}

TEST_F(PreferenceStore, PasswordIsKeptOnlyAsASaltedDigest)
{
    read(QStringLiteral("<Any><m_basicSet mBprojectEncryption=\"1\" mUserName=\"bob\" mCipher=\"secret\"/></Any>"));
    const QString stored = Store::Instance()->getBasicSet().getCipher();
    EXPECT_TRUE(PreferenceCipher::isProtected(stored)) << qPrintable(stored);
    EXPECT_FALSE(stored.contains(QStringLiteral("secret")));
    EXPECT_EQ(written("m_basicSet", "mCipher"), stored);

    // A stored digest passes unchanged; the same password gets a new salt.
    read(QStringLiteral("<Any><m_basicSet mBprojectEncryption=\"1\" mCipher=\"%1\"/></Any>").arg(stored));
    // If a digest were hashed again on each load, the password would stop matching it after the
    // first save.
    EXPECT_EQ(Store::Instance()->getBasicSet().getCipher(), stored);
    const QString again = PreferenceCipher::protect(QStringLiteral("secret"));
    EXPECT_NE(again, stored);
    EXPECT_TRUE(PreferenceCipher::isProtected(again));
    // No password stays no password; a digest of the empty string would look like a real one.
    EXPECT_TRUE(PreferenceCipher::protect(QString()).isEmpty());

    // The digest is SHA-256 over salt then password.
    const QStringList parts = stored.split(QLatin1Char('$'));
    // Guards the indexing that follows. Part 1 is the salt and part 2 the digest, both as hex
    // text.
    ASSERT_EQ(parts.size(), 3);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The salt enters the hash as the bytes decoded from the hex, not as the hex text, and it has
    // to come before the password for the digests to agree.
    hash.addData(QByteArray::fromHex(parts[1].toLatin1()));
    hash.addData("secret");
    EXPECT_EQ(parts[2], QString::fromLatin1(hash.result().toHex()));

    // Clear text written into the record by hand never reaches a file.
    Store::Instance()->getBasicSet().mCipher = QStringLiteral("plain");
    // The assignment bypassed the protection applied on reading, so the conversion has to happen
    // on the way out.
    const QString out = written("m_basicSet", "mCipher");
    EXPECT_TRUE(PreferenceCipher::isProtected(out));
    EXPECT_FALSE(out.contains(QStringLiteral("plain")));
}

TEST_F(PreferenceStore, WritesTheFourGroupsAndReadsThemBack)
{
    Store* store = Store::Instance();
    // The save path contains an ampersand and angle brackets, which must be escaped in the file
    // and come back unchanged.
    store->getBasicSet().setDefaultPara(1, 12, true, QStringLiteral("/s & <t>"), QStringLiteral("/o"),
                                        QStringLiteral("ann"), QStringLiteral("pw"), true);
    store->getReportSet().setDefaultPara("u", "c", "f", "p", "r");
    store->getDataBaseSet().setDefaultPara("1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13");
    store->getAboutCompanySet().setDefaultPara(1, 1, "s@x", 1, "a@x");

    QDomDocument doc = write();
    EXPECT_TRUE(doc.toString(2).startsWith(QStringLiteral("<!DOCTYPE DefaultParameterProject>")));
    const QDomElement root = doc.documentElement();
    QStringList groups;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        groups << e.tagName();
    EXPECT_EQ(groups, (QStringList{"m_basicSet", "m_reportSet", "m_dataBaseSet", "m_aboutCompany"}));
    // The counts catch an attribute that both writing and reading forget, which the round trip
    // further down could not notice. A new attribute in a group needs its count raised here.
    EXPECT_EQ(root.firstChildElement("m_basicSet").attributes().count(), 8);
    EXPECT_EQ(root.firstChildElement("m_reportSet").attributes().count(), 5);
    EXPECT_EQ(root.firstChildElement("m_dataBaseSet").attributes().count(), 13);
    EXPECT_EQ(root.firstChildElement("m_aboutCompany").attributes().count(), 5);
    EXPECT_EQ(root.firstChildElement("m_basicSet").attribute("mBprojectEncryption"), QStringLiteral("1"));

    // The stream form carries the same attributes.
    QString streamed;
    {
        QXmlStreamWriter writer(&streamed);
        writer.writeStartElement(QStringLiteral("DefaultParameterProject"));
        // Writes only the groups, so the root element has to be opened before the call and closed
        // after it.
        store->Save3XML_Content(writer);
        writer.writeEndElement();
    }
    QDomDocument streamedDoc;
    ASSERT_TRUE(streamedDoc.setContent(streamed));
    for (const char* group : {"m_basicSet", "m_reportSet", "m_dataBaseSet", "m_aboutCompany"}) {
        const QDomNamedNodeMap a = root.firstChildElement(group).attributes();
        const QDomElement b = streamedDoc.documentElement().firstChildElement(group);
        // Attribute names are unique within an element, so equal counts plus a match for each name
        // of the first form prove that both forms carry the same set.
        ASSERT_EQ(b.attributes().count(), a.count()) << group;
        for (int k = 0; k < a.count(); ++k) {
            const QDomAttr attr = a.item(k).toAttr();
            EXPECT_EQ(b.attribute(attr.name()), attr.value()) << group << " " << qPrintable(attr.name());
        }
    }

    const QString text = doc.toString(2);
    // Each record is overwritten with other values first, so the match with the saved text can
    // only come from read().
    store->getBasicSet().setDefaultPara(0, 1, false, "", "", "", "", false);
    store->getReportSet().setDefaultPara("", "", "", "", "");
    store->getDataBaseSet().setDefaultPara("", "", "", "", "", "", "", "", "", "", "", "", "");
    store->getAboutCompanySet().setDefaultPara(0, 0, "", 0, "");
    read(text);
    EXPECT_EQ(write().toString(2), text);
    EXPECT_EQ(store->getBasicSet().getSavePath(), QStringLiteral("/s & <t>"));
    EXPECT_EQ(store->getDataBaseSet().getInstrumentModel(), QStringLiteral("8"));
    EXPECT_EQ(store->getAboutCompanySet().getAcceptEail(), QStringLiteral("a@x"));
    EXPECT_EQ(gOpenMP_core_num, 12);
}
