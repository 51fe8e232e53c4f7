/*
 * Runs every corpus case through the project's matcher and through node, then compares the two as
 * Outcome values. caseFromJson reads a Case from its corpus entry. That case goes to
 * throughRegexObject when both texts survive a code page 936 round trip, and to throughEngine
 * otherwise. Node's JSON goes through outcomeFromJson into the same shape, so the defaulted
 * operator== compares them field by field. Node's results are paired with corpus entries by
 * position, so the script must answer every case, in order.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <iostream>
#include <string>
#include <vector>

#include "platform/codepage/codepage.h"
#include "platform/regexp/regexp.h"
#include "regex/regex_object.h"

// A corpus of patterns and subjects (script_dialect_corpus.json) runs through RegexObject and
// through node's RegExp (script_reference.js), the closest living implementation of the script
// engine's dialect. A case that carries "engine" is one where the script engine differs from
// today's ECMAScript: its "reason" says how, and RegexObject must give the script engine's
// result written there while node gives another.

namespace pindora {
namespace {

// index is -1 when the engine object gives no item for a match that RegexObject reports.
struct Match {
    int index = -1;
    std::string value;
    std::vector<std::string> groups;  // a group that took no part is empty text
    bool operator==(const Match&) const = default;
};

struct Outcome {
    bool rejected = false;
    std::vector<Match> matches;
    bool operator==(const Outcome&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print Outcome values
// in failed comparisons.
void PrintTo(const Outcome& outcome, std::ostream* os) {
    if (outcome.rejected) {
        *os << "rejected";
        return;
    }
    *os << outcome.matches.size() << " matches:";
    for (const Match& match : outcome.matches) {
        *os << " {" << match.index << " " << ::testing::PrintToString(match.value);
        for (const std::string& group : match.groups) *os << " " << ::testing::PrintToString(group);
        *os << "}";
    }
}

std::string utf8(const QJsonValue& value) { return value.toString().toStdString(); }

Outcome outcomeFromJson(const QJsonObject& object) {
    Outcome outcome;
    // A missing "rejected" reads as false and a missing "matches" as an empty array, so an entry
    // listing neither expects zero matches.
    outcome.rejected = object.value("rejected").toBool();
    for (const QJsonValue& item : object.value("matches").toArray()) {
        const QJsonObject found = item.toObject();
        Match match{found.value("index").toInt(), utf8(found.value("value")), {}};
        for (const QJsonValue& group : found.value("groups").toArray()) match.groups.push_back(utf8(group));
        outcome.matches.push_back(match);
    }
    return outcome;
}

struct Case {
    std::string pattern;
    std::string subject;
    bool caseSensitive = false;
    bool multiline = true;
    bool global = true;
};

Case caseFromJson(const QJsonObject& object) {
    // Absent keys take the Case defaults: ignore case, multiline and global.
    return {utf8(object.value("pattern")), utf8(object.value("subject")), object.value("caseSensitive").toBool(false),
            object.value("multiline").toBool(true), object.value("global").toBool(true)};
}

std::shared_ptr<const RegExpMatchCollection> execute(const Case& c, std::u16string_view pattern,
                                                     std::u16string_view subject) {
    RegExpEngine engine;
    // The engine's flag is the inverse of the corpus's caseSensitive.
    engine.IgnoreCase(!c.caseSensitive);
    engine.Multiline(c.multiline);
    engine.Global(c.global);
    engine.Pattern(pattern);
    return engine.Execute(subject);
}

// Counts, match texts and groups from RegexObject; FirstIndex, which RegexObject turns into a
// byte offset, from the engine object under it, given the same texts.
Outcome throughRegexObject(const Case& c) {
    const Text pattern = utf8ToCp936(c.pattern);
    const Text subject = utf8ToCp936(c.subject);
    RegexObject regex;
    Outcome outcome;
    outcome.rejected = !regex.matchAll(pattern, subject, c.caseSensitive, c.multiline, c.global);
    // The engine runs again on the texts after their round trip through code page 936, so
    // FirstIndex counts positions in the same text RegexObject matched, not RegexObject's byte
    // offsets.
    auto matches = execute(c, cp936ToUtf16(pattern), cp936ToUtf16(subject));
    // RegexObject numbers matches and groups from 1 and the engine's collection from 0, hence
    // Item(n - 1).
    for (int n = 1; n <= regex.matchCount(); ++n) {
        auto item = matches ? matches->Item(n - 1) : nullptr;
        Match match{item ? item->FirstIndex() : -1, cp936ToUtf8(regex.matchText(n)), {}};
        // subMatchCount takes no match number, so every match gets the same number of groups.
        for (int k = 1; k <= regex.subMatchCount(); ++k) match.groups.push_back(cp936ToUtf8(regex.subMatchText(n, k)));
        outcome.matches.push_back(match);
    }
    return outcome;
}

// For texts that code page 936 cannot hold (U+2028, U+00A0 ...): the engine object alone.
Outcome throughEngine(const Case& c) {
    auto matches = execute(c, utf8ToUtf16(c.pattern), utf8ToUtf16(c.subject));
    Outcome outcome;
    // A null collection counts as rejection, and the matches guard in the loop condition then
    // stops before Count is read.
    outcome.rejected = matches == nullptr;
    for (int i = 0; matches && i < matches->Count(); ++i) {
        auto item = matches->Item(i);
        Match match{item->FirstIndex(), utf16ToUtf8(item->Value()), {}};
        for (int k = 0; k < item->SubMatches()->Count(); ++k) {
            match.groups.push_back(utf16ToUtf8(item->SubMatches()->Item(k)));
        }
        outcome.matches.push_back(match);
    }
    return outcome;
}

// A character with no code page 936 form comes back different from the round trip, which sends the
// case to throughEngine.
bool holdsInCp936(const std::string& text) { return cp936ToUtf8(utf8ToCp936(text)) == text; }

QJsonArray readJsonArray(const QByteArray& bytes) {
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // EXPECT rather than ASSERT lets the helper return. On a parse error the array is empty, and
    // for node's output the size check below then fails.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.array();
}

TEST(ScriptDialect, CorpusAgreesWithTheReference) {
    QString node = QStandardPaths::findExecutable("node");
    // Falls back to the executable name nodejs.
    if (node.isEmpty()) node = QStandardPaths::findExecutable("nodejs");
    if (node.isEmpty()) {
        GTEST_SKIP() << "node is not installed (scripts/install-deps.sh installs it); the dialect corpus needs it "
                        "as its reference";
    }
    const QString folder = PINDORA_REGEX_TEST_DIR;
    const QString corpusPath = folder + "/script_dialect_corpus.json";
    QFile corpusFile(corpusPath);
    ASSERT_TRUE(corpusFile.open(QIODevice::ReadOnly)) << corpusPath.toStdString();
    const QJsonArray corpus = readJsonArray(corpusFile.readAll());

    QProcess reference;
    // The script is given the corpus path and is read as a JSON array of outcomes on standard
    // output.
    reference.start(node, {folder + "/script_reference.js", corpusPath});
    ASSERT_TRUE(reference.waitForFinished(60'000)) << reference.errorString().toStdString();
    ASSERT_EQ(reference.exitCode(), 0) << reference.readAllStandardError().toStdString();
    const QJsonArray results = readJsonArray(reference.readAllStandardOutput());
    // Result i belongs to corpus entry i; a count mismatch would pair cases with the wrong
    // results.
    ASSERT_EQ(results.size(), corpus.size());

    int agreed = 0;
    int engineOwn = 0;
    for (qsizetype i = 0; i < corpus.size(); ++i) {
        const QJsonObject entry = corpus[i].toObject();
        const Case c = caseFromJson(entry);
        SCOPED_TRACE("pattern " + ::testing::PrintToString(c.pattern) + " subject " +
                     ::testing::PrintToString(c.subject));
        const Outcome ours =
            holdsInCp936(c.pattern) && holdsInCp936(c.subject) ? throughRegexObject(c) : throughEngine(c);
        const Outcome fromNode = outcomeFromJson(results[i].toObject());
        // A marked case must give the recorded script engine result and node must give something
        // else. If node agrees, the mark is needless and the second check fails.
        if (entry.contains("engine")) {
            const QJsonObject engine = entry.value("engine").toObject();
            const Outcome expected = outcomeFromJson(engine);
            EXPECT_EQ(ours, expected) << utf8(engine.value("reason"));
            EXPECT_NE(fromNode, expected) << "node gives the script engine's result: the case needs no mark";
            // Adding the comparison adds 0 or 1; the counters only feed the summary line.
            engineOwn += ours == expected;
        } else {
            EXPECT_EQ(ours, fromNode);
            agreed += ours == fromNode;
        }
    }
    std::cout << corpus.size() << " cases: " << agreed << " agree with node, " << engineOwn
              << " give the script engine's own result\n";
}

}  // namespace
}  // namespace pindora
