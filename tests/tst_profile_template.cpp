#include <map>
#include <string>
#include <vector>

#include <QStringDecoder>
#include <QtTest>

#include "core/profile/profile_template.h"

// The template that every profile file is built from: its bytes are fixed, so a tool that converts
// line ends, strips spaces or re-encodes the file must make this test fail.
class TestProfileTemplate : public QObject {
    Q_OBJECT
private:
    // The lines without their CR LF; fails when a line is not ended by CR LF.
    static std::vector<std::string> lines() {
        const std::string text(kd4::profileTemplate());
        std::vector<std::string> result;
        std::size_t begin = 0;
        while (begin < text.size()) {
            const std::size_t end = text.find("\r\n", begin);
            if (end == std::string::npos) return {};
            result.push_back(text.substr(begin, end - begin));
            begin = end + 2;
        }
        return result;
    }

    // The text of a GBK line, or a null string when the bytes are not GBK. The decoder lets an
    // incomplete sequence pass silently and maps unassigned codes to private-use characters, so the
    // text must also encode back to the bytes and hold no private-use character.
    static QString decoded(const std::string& bytes) {
        QStringDecoder gbk("GBK");
        const QString text = gbk(QByteArray::fromStdString(bytes));
        QStringEncoder back("GBK");
        const QByteArray again = back(text);
        const bool exact =
            !gbk.hasError() && !back.hasError() && again == QByteArray::fromStdString(bytes) &&
            std::none_of(text.begin(), text.end(), [](QChar c) {
                return c == QChar::ReplacementCharacter || c.category() == QChar::Other_PrivateUse;
            });
        return exact ? text : QString();
    }

private slots:
    void everyLineEndsInCrLf() {
        const std::string text(kd4::profileTemplate());
        QCOMPARE(int(lines().size()), kd4::kTemplateLineCount);
        QVERIFY(text.ends_with("\r\n"));
        QCOMPARE(std::count(text.begin(), text.end(), '\n'), std::ptrdiff_t(kd4::kTemplateLineCount));
        QCOMPARE(std::count(text.begin(), text.end(), '\r'), std::ptrdiff_t(kd4::kTemplateLineCount));
        QCOMPARE(text.find('\0'), std::string::npos);
        QVERIFY(!text.starts_with("\xEF\xBB\xBF"));
    }

    void decodesAsGbk() {
        QVERIFY(QStringDecoder("GBK").isValid());
        const std::vector<std::string> all = lines();
        QCOMPARE(decoded(all[2]),
                 QString::fromUtf8(";以上信息不用修改，灯库版本规划当前为1.0，后续有新规划时需要改动"));
        QCOMPARE(decoded(all[103]), QString::fromUtf8(";文件结束"));
        for (const std::string& line : all) {
            QVERIFY2(!decoded(line).isNull() || line.empty(), line.c_str());
            QVERIFY(line.empty() || !decoded(line).isEmpty());
            QVERIFY(line.size() <= 133);
        }
    }

    void dataLines_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("heading") << 1 << QByteArray("DMX CONTROLLER PROFILE   ;********");
        QTest::newRow("device") << 8 << QByteArray("DEVICE  YYYYYYY");
        QTest::newRow("channel") << 12 << QByteArray("CHANNEL  34");
        QTest::newRow("letterCodeWithTabs")
            << 14 << QByteArray(";Red,//\t\t\t\t 'A'\t\t  //\xBA\xEC\xC9\xAB");
        QTest::newRow("letterCodeWithSpaces")
            << 18 << QByteArray(";White,//                        'E'\t\t  //\xB0\xD7\xC9\xAB");
        QTest::newRow("colourCommentedOut") << 60 << QByteArray(";COLOUR   ;Colour ");
        QTest::newRow("goboPlaceholder")
            << 72 << QByteArray("GOBO  1    1   ;GOBO                                  ");
        QTest::newRow("strobe") << 94 << QByteArray("STROBE  1    4;strobe");
        QTest::newRow("speeds") << 99 << QByteArray("0    255   ");
        QTest::newRow("end") << 102 << QByteArray("FEND");
    }
    void dataLines() {
        QFETCH(int, line);
        QFETCH(QByteArray, bytes);
        QCOMPARE(QByteArray::fromStdString(lines()[line - 1]), bytes);
    }

    // Every line that ends in spaces, with its trailing spaces and its length in characters; every
    // other line ends in a visible character or is empty.
    void trailingSpaces() {
        const std::map<int, std::pair<int, int>> expected = {
            {43, {1, 64}},  {48, {16, 19}}, {60, {1, 18}}, {61, {37, 37}}, {72, {34, 54}},
            {82, {20, 42}}, {83, {9, 64}},  {91, {4, 18}}, {92, {4, 18}},  {93, {3, 17}},
            {97, {3, 10}},  {98, {4, 11}},  {99, {3, 11}}};
        const std::vector<std::string> all = lines();
        for (int number = 1; number <= int(all.size()); ++number) {
            const QString text = decoded(all[number - 1]);
            int spaces = 0;
            while (spaces < text.size() && text[text.size() - 1 - spaces] == u' ')
                ++spaces;
            const auto it = expected.find(number);
            const std::pair<int, int> want =
                it == expected.end() ? std::pair(0, int(text.size())) : it->second;
            QVERIFY2(spaces == want.first && text.size() == want.second, qPrintable(QString::number(number)));
        }
    }
};

QTEST_GUILESS_MAIN(TestProfileTemplate)
#include "tst_profile_template.moc"
