/*
 * Checks saving a profile and the questions that guard it, with FakePlatform in place of the
 * desktop. A test first scripts the platform: names for the save dialog, yes or no answers, files
 * that exist, are read-only, have changed or cannot be written. It then calls saveFixture,
 * saveFixtureAs or askAboutUnsavedChanges on a demo state and compares what the platform recorded,
 * that is questions, dialogs and writes, with the outcome and the current file left in the state.
 * Scripted answers are used up in order, so their order has to match that of the questions.
 */
#include <QtTest>

#include "core/profile/save_commands.h"
#include "core/profile/unsaved_changes.h"
#include "fake_platform.h"
#include "profile_states.h"

using kd4::EditingState;

namespace {

QString text(const kd4::SaveOutcome& outcome) {
    return QString::fromStdString(profile_states::messageOf(outcome).value_or(""));
}

// The bytes expected for the state that profile_states::demo() gives; a file that holds them was
// written from that state.
std::string demoBytes() {
    return profile_states::expectedFile("demo.LDF").toStdString();
}

}  // namespace

// Save and Save Fixture As, driven through a scripted desktop.
class TestSaveCommands : public QObject {
    Q_OBJECT
private slots:
    // ".LDF" is added unless the chosen name already ends in exactly that, in upper case. So
    // "x.ldf" becomes "x.ldf.LDF", and a ".LDF" in the middle of the name or in a folder does not
    // count.
    void targetName_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("target");
        QTest::newRow("noExtension") << "/d/x"
                                     << "/d/x.LDF";
        QTest::newRow("upperCaseExtension") << "/d/x.LDF"
                                            << "/d/x.LDF";
        QTest::newRow("lowerCaseExtension") << "/d/x.ldf"
                                            << "/d/x.ldf.LDF";
        QTest::newRow("otherExtension") << "/d/x.txt"
                                        << "/d/x.txt.LDF";
        QTest::newRow("extensionBeforeLast") << "/d/x.LDF.bak"
                                             << "/d/x.LDF.bak.LDF";
        QTest::newRow("dotInFolderOnly") << "/d.LDF/x"
                                         << "/d.LDF/x.LDF";
    }
    void targetName() {
        QFETCH(QString, chosen);
        QFETCH(QString, target);
        FakePlatform platform;
        platform.saveNames = {chosen.toStdString()};
        EditingState state = profile_states::demo();
        QCOMPARE(text(kd4::saveFixtureAs(state, platform)), QString());
        QCOMPARE(platform.writes, std::vector<std::string>{target.toStdString()});
        QCOMPARE(platform.files[target.toStdString()], demoBytes());
        QCOMPARE(platform.proposedNames, std::vector<std::string>{"DEMO"});
        QVERIFY(platform.questions.empty());
        QCOMPARE(QString::fromStdString(state.currentFile), target);
    }

    // The dialog is given the current file, to propose under its own name (an opened "demo.LDF"
    // for the fixture "DEMO"), and nothing after an import, which names no file.
    void saveAsProposesTheCurrentFile_data() {
        QTest::addColumn<QString>("current");
        QTest::newRow("noCurrentFile") << "";
        QTest::newRow("openedFileInLowerCase") << "/p/demo.LDF";
    }
    void saveAsProposesTheCurrentFile() {
        QFETCH(QString, current);
        FakePlatform platform;
        // Two names for two calls: the first Save As takes /q/copy and makes /q/copy.LDF the
        // current file, which the second call then has to propose.
        platform.saveNames = {"/q/copy", "/q/again"};
        EditingState state = profile_states::demo();
        state.currentFile = current.toStdString();
        QCOMPARE(text(kd4::saveFixtureAs(state, platform)), QString());
        // The next Save As proposes the file the first one wrote.
        QCOMPARE(text(kd4::saveFixtureAs(state, platform)), QString());
        QCOMPARE(platform.proposedFiles, (std::vector<std::string>{current.toStdString(), "/q/copy.LDF"}));
        QCOMPARE(platform.proposedNames, (std::vector<std::string>{"DEMO", "DEMO"}));
    }

    // The question names the chosen name; OK writes the target and leaves every other file alone.
    void replaceQuestion_data() {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("written");
        // A question comes up if either the bare chosen name or the name with the extension
        // exists, and it quotes the name as chosen. In the first row /d/x exists and is asked
        // about, yet /d/x.LDF is written and /d/x keeps its content.
        QTest::newRow("onlyBareNameExistsOk") << "/d/x"
                                              << "/d/x" << true << "/d/x.LDF";
        QTest::newRow("withExtensionExistsOk") << "/d/x.LDF"
                                               << "/d/x" << true << "/d/x.LDF";
        QTest::newRow("withExtensionExistsCancel") << "/d/x.LDF"
                                                   << "/d/x" << false << "";
        QTest::newRow("chosenWithExtensionExists") << "/d/x.LDF"
                                                   << "/d/x.LDF" << true << "/d/x.LDF";
        QTest::newRow("lowerCaseExtensionExists") << "/d/x.ldf"
                                                  << "/d/x.ldf" << true << "/d/x.ldf.LDF";
    }
    void replaceQuestion() {
        QFETCH(QString, existing);
        QFETCH(QString, chosen);
        QFETCH(bool, ok);
        QFETCH(QString, written);
        FakePlatform platform;
        // "old" marks the content from before the save, so an overwritten file can be told from
        // one left alone.
        platform.files[existing.toStdString()] = "old";
        platform.saveNames = {chosen.toStdString()};
        platform.answers = {ok};
        EditingState state = profile_states::demo();
        QCOMPARE(text(kd4::saveFixtureAs(state, platform)), QString());
        QCOMPARE(platform.questions, std::vector<std::string>{chosen.toStdString() +
                                                              " already exists. Do you want to replace it?"});
        if (written.isEmpty()) {
            QVERIFY(platform.writes.empty());
            QVERIFY(state.currentFile.empty());
        } else {
            QCOMPARE(platform.writes, std::vector<std::string>{written.toStdString()});
            QCOMPARE(state.currentFile, written.toStdString());
        }
        // Skipped where the existing file is the target, since there the new bytes belong in it.
        // After a cancel, written is empty and the old content has to be there still.
        if (existing != written) QCOMPARE(platform.files[existing.toStdString()], std::string("old"));
    }

    // Save never writes over a file that another program changed since it was opened or saved, nor
    // over a read-only one, without asking; Save As asks for a read-only file after its own question.
    void questionsBeforeReplacing_data() {
        using Changed = kd4::Platform::ChangedFile;
        QTest::addColumn<bool>("saveAs");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("changed");
        // The answer travels as an int and is cast back in questionsBeforeReplacing. Rows in which
        // the file has not changed give 0, which goes unused, as no such question is asked.
        // okAnswers holds the yes or no answers in the order of asking.
        QTest::addColumn<int>("changedAnswer");
        QTest::addColumn<QList<bool>>("okAnswers");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QString>("written");
        const QString readOnly = "B.LDF is read-only. Replace it anyway?";
        const QString changed =
            "B.LDF was changed on disk since it was opened. Replace it with the profile shown?";
        const QString exists = "/d/B.LDF already exists. Do you want to replace it?";
        QTest::newRow("unchangedWritableFileIsSavedWithoutAQuestion")
            << false << false << false << 0 << QList<bool>{} << QStringList{} << "/d/B.LDF";
        QTest::newRow("readOnlyFileCancelled")
            << false << true << false << 0 << QList<bool>{false} << QStringList{readOnly} << "";
        QTest::newRow("readOnlyFileReplaced")
            << false << true << false << 0 << QList<bool>{true} << QStringList{readOnly} << "/d/B.LDF";
        // Save As onto the read-only current file asks twice: first about the existing name, then
        // about read-only. The next row shows that a no to the second question still stops the
        // write.
        QTest::newRow("readOnlyFileSavedAsOnItself") << true << true << false << 0 << QList<bool>{true, true}
                                                     << QStringList{exists, readOnly} << "/d/B.LDF";
        QTest::newRow("readOnlyFileSavedAsCancelledAtTheSecondQuestion")
            << true << true << false << 0 << QList<bool>{true, false} << QStringList{exists, readOnly} << "";
        QTest::newRow("changedFileReplaced") << false << false << true << int(Changed::Replace)
                                             << QList<bool>{} << QStringList{changed} << "/d/B.LDF";
        QTest::newRow("changedFileCancelled")
            << false << false << true << int(Changed::Cancel) << QList<bool>{} << QStringList{changed} << "";
        // Choosing SaveAs leads on to the save dialog, which gives /d/other.LDF. That file does
        // not exist, so no further question follows, and B.LDF keeps its old content.
        QTest::newRow("changedFileSavedAs") << false << false << true << int(Changed::SaveAs) << QList<bool>{}
                                            << QStringList{changed} << "/d/other.LDF";
        QTest::newRow("changedReadOnlyFileAsksBoth")
            << false << true << true << int(Changed::Replace) << QList<bool>{true}
            << QStringList{changed, readOnly} << "/d/B.LDF";
    }
    void questionsBeforeReplacing() {
        QFETCH(bool, saveAs);
        QFETCH(bool, readOnly);
        QFETCH(bool, changed);
        QFETCH(int, changedAnswer);
        QFETCH(QList<bool>, okAnswers);
        QFETCH(QStringList, questions);
        QFETCH(QString, written);
        const std::string file = "/d/B.LDF";
        FakePlatform platform;
        platform.files[file] = "old";
        if (readOnly) platform.readOnlyFiles.insert(file);
        if (changed) platform.changedFiles.insert(file);
        platform.changedAnswers = {kd4::Platform::ChangedFile(changedAnswer)};
        platform.answers.assign(okAnswers.begin(), okAnswers.end());
        // For Save As the dialog picks the file itself, so that it meets the existing one. For
        // Save the name is used only if the answer about the changed file is SaveAs.
        platform.saveNames = {saveAs ? file : "/d/other.LDF"};
        EditingState state = profile_states::demo();
        state.currentFile = file;
        const kd4::SaveOutcome outcome =
            saveAs ? kd4::saveFixtureAs(state, platform) : kd4::saveFixture(state, platform);
        QStringList asked;
        for (const std::string& question : platform.questions)
            asked << QString::fromStdString(question);
        QCOMPARE(asked, questions);
        QCOMPARE(outcome.saved, !written.isEmpty());
        QCOMPARE(platform.writes, written.isEmpty() ? std::vector<std::string>{}
                                                    : std::vector<std::string>{written.toStdString()});
        // Only a write to B.LDF may change it; the current file follows the write and stays B.LDF
        // if there was none.
        QCOMPARE(platform.files[file], written == "/d/B.LDF" ? demoBytes() : std::string("old"));
        QCOMPARE(state.currentFile, written.isEmpty() ? file : written.toStdString());
    }

    void cancelInTheDialogWritesNothing() {
        FakePlatform platform;
        // std::nullopt stands for a cancelled dialog. The demo state has no current file, so Save
        // has to ask for a name, which makes the one dialog.
        platform.saveNames = {std::nullopt};
        EditingState state = profile_states::demo();
        QCOMPARE(text(kd4::saveFixture(state, platform)), QString());
        QCOMPARE(platform.saveDialogs, 1);
        QVERIFY(platform.writes.empty());
        QVERIFY(state.currentFile.empty());
    }

    void refusalShowsNoDialog() {
        FakePlatform platform;
        // A name is ready, so a dialog opened by mistake would lead to a write; the count of 0
        // shows that the state is checked before the user is asked for a name.
        platform.saveNames = {"/d/x"};
        EditingState state = profile_states::demo();
        state.fixtureName.clear();
        QCOMPARE(text(kd4::saveFixture(state, platform)), QString("Please enter the fixtyre name "));
        QCOMPARE(text(kd4::saveFixtureAs(state, platform)), QString("Please enter the fixtyre name "));
        QCOMPARE(platform.saveDialogs, 0);
        state = profile_states::demo();
        // With a current file set, Save would write straight away, so the stale Cmy page alone has
        // to stop it.
        state.currentFile = "/d/current.LDF";
        state.stalePages[kd4::stale::Cmy] = 1;
        QCOMPARE(text(kd4::saveFixture(state, platform)), QString("Please enter CMY-Color_W value of"));
        QVERIFY(platform.writes.empty());
    }

    // Every Save As names the file it wrote as the current file, so that a later Save writes the
    // variant and never the file it was saved away from; Save asks only while there is none.
    void currentFile() {
        FakePlatform platform;
        // Three saves, two names: Save without a current file takes the first, Save As the second,
        // and the last Save writes /d/second.LDF again without a dialog. Hence 2 dialogs and 3
        // writes.
        platform.saveNames = {"/d/first", "/d/second"};
        EditingState state = profile_states::demo();
        QCOMPARE(kd4::saveFixture(state, platform), (kd4::SaveOutcome{true, std::nullopt}));
        QCOMPARE(state.currentFile, std::string("/d/first.LDF"));
        QCOMPARE(kd4::saveFixtureAs(state, platform), (kd4::SaveOutcome{true, std::nullopt}));
        QCOMPARE(state.currentFile, std::string("/d/second.LDF"));
        QCOMPARE(kd4::saveFixture(state, platform), (kd4::SaveOutcome{true, std::nullopt}));
        QCOMPARE(platform.saveDialogs, 2);
        QCOMPARE(platform.writes,
                 (std::vector<std::string>{"/d/first.LDF", "/d/second.LDF", "/d/second.LDF"}));
        // Save and Save As write the same bytes for the same state.
        for (const auto& [path, bytes] : platform.files)
            QCOMPARE(bytes, demoBytes());
    }

    // Only a written file counts as saved: a cancelled dialog or question, or a refusal, does not.
    void outcome_data() {
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("nameChosen");
        QTest::addColumn<bool>("replaceAnswer");
        QTest::addColumn<bool>("saved");
        QTest::newRow("written") << true << true << true << true;
        QTest::newRow("dialogCancelled") << true << false << true << false;
        QTest::newRow("replaceCancelled") << true << true << false << false;
        QTest::newRow("refused") << false << true << true << false;
    }
    void outcome() {
        QFETCH(bool, valid);
        QFETCH(bool, nameChosen);
        QFETCH(bool, replaceAnswer);
        QFETCH(bool, saved);
        FakePlatform platform;
        // The target exists, so once a name is chosen the replace question comes up and
        // replaceAnswer decides. Without a name the script stays empty, which the platform treats
        // as a cancelled dialog.
        platform.files["/d/x.LDF"] = "old";
        if (nameChosen) platform.saveNames = {"/d/x"};
        platform.answers = {replaceAnswer};
        EditingState state = profile_states::demo();
        if (!valid) state.fixtureName.clear();
        const kd4::SaveOutcome outcome = kd4::saveFixtureAs(state, platform);
        QCOMPARE(outcome.saved, saved);
        // A cancel is not a refusal: the refusal is set just for the row whose state lacks a
        // fixture name, though saved is false in three of the four.
        QCOMPARE(outcome.refusal.has_value(), !valid);
        QCOMPARE(state.currentFile, saved ? std::string("/d/x.LDF") : std::string());
    }

    // A profile opened from a file is written back under the opened name, without an extension added.
    void saveKeepsTheOpenedName() {
        FakePlatform platform;
        EditingState state = profile_states::demo();
        // Save As would turn this name into /d/opened.ldf.LDF; Save takes the current file as it
        // stands.
        state.currentFile = "/d/opened.ldf";
        QCOMPARE(text(kd4::saveFixture(state, platform)), QString());
        QCOMPARE(platform.writes, std::vector<std::string>{"/d/opened.ldf"});
        QCOMPARE(platform.saveDialogs, 0);
    }

    // A failed write is reported with the file and the system's reason; a file that was not written
    // never becomes the current file.
    void failedWrite_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("target");
        // The first row reaches the write through the dialog, the second through the current file.
        // In the second the chosen name stays unused.
        QTest::newRow("saveAsFromSave") << ""
                                        << "/full/x"
                                        << "/full/x.LDF";
        QTest::newRow("saveToCurrentFile") << "/full/x.LDF"
                                           << ""
                                           << "/full/x.LDF";
    }
    void failedWrite() {
        QFETCH(QString, current);
        QFETCH(QString, chosen);
        QFETCH(QString, target);
        FakePlatform platform;
        platform.saveNames = {chosen.toStdString()};
        // Keyed by the path that is written, extension included, so the failure strikes the final
        // target and not the chosen name.
        platform.failingWrites[target.toStdString()] = "No space left on device";
        EditingState state = profile_states::demo();
        state.currentFile = current.toStdString();
        QCOMPARE(text(kd4::saveFixture(state, platform)),
                 "Cannot save " + target + ": No space left on device");
        // Stays empty in the first row, so that the next Save asks for a name again, and keeps the
        // old path in the second.
        QCOMPARE(QString::fromStdString(state.currentFile), current);
        QVERIFY(!platform.files.contains(target.toStdString()));
    }

    // The question before changes not saved would be lost names the profile as the title does and
    // what is to follow; only Discard and a save that wrote let it go on.
    void unsavedChanges_data() {
        using Answer = kd4::Platform::UnsavedChanges;
        QTest::addColumn<QString>("current");  // the current file, "" for none
        QTest::addColumn<bool>("valid");       // false: the fixture name is missing
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("goOn");
        QTest::addColumn<QString>("written");  // "" for nothing
        QTest::addColumn<QString>("refusal");
        // The question gives the file name without its folder: /p/Spot16b.LDF and plain
        // Spot16b.LDF lead to the same text. With no current file it speaks of "the new profile".
        const QString spot = QStringLiteral("Save changes to Spot16b.LDF before opening Spot16.LDF?");
        QTest::newRow("saveOntoTheCurrentFile")
            << "/p/Spot16b.LDF" << true << int(Answer::Save) << spot << true << "/p/Spot16b.LDF"
            << "";
        QTest::newRow("saveRefused") << "/p/Spot16b.LDF" << false << int(Answer::Save) << spot << false << ""
                                     << "Please enter the fixtyre name ";
        // No name is scripted for the dialog, so it counts as cancelled: a save was tried, goOn is
        // false and there is no refusal text.
        QTest::newRow("saveWithoutAFileCancelledInTheDialog")
            << "" << true << int(Answer::Save) << "Save changes to the new profile before opening Spot16.LDF?"
            << false << ""
            << "";
        QTest::newRow("discard") << "/p/Spot16b.LDF" << true << int(Answer::Discard) << spot << true << ""
                                 << "";
        QTest::newRow("cancel") << "/p/Spot16b.LDF" << true << int(Answer::Cancel) << spot << false << ""
                                << "";
        QTest::newRow("fileWithoutAFolder")
            << "Spot16b.LDF" << true << int(Answer::Cancel) << spot << false << ""
            << "";
    }
    void unsavedChanges() {
        QFETCH(QString, current);
        QFETCH(bool, valid);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(bool, goOn);
        QFETCH(QString, written);
        QFETCH(QString, refusal);
        FakePlatform platform;
        platform.unsavedAnswers = {static_cast<kd4::Platform::UnsavedChanges>(answer)};
        EditingState state = profile_states::demo();
        state.currentFile = current.toStdString();
        if (!valid) state.fixtureName.clear();
        // Copied after the setup, so that the last check shows the call leaves the state as it
        // was. That holds for the save that writes too, as it goes to the file that is already
        // current.
        const EditingState before = state;

        const kd4::UnsavedChangesAnswer got =
            kd4::askAboutUnsavedChanges(state, platform, "opening Spot16.LDF");

        QCOMPARE(platform.questions, std::vector<std::string>{question.toStdString()});
        QCOMPARE(got.goOn, goOn);
        // save is set whenever Save was the answer, even if nothing was written; goOn tells
        // whether the caller may proceed.
        QCOMPARE(got.save.has_value(), answer == int(kd4::Platform::UnsavedChanges::Save));
        if (got.save) QCOMPARE(text(*got.save), refusal);
        QCOMPARE(platform.writes, written.isEmpty() ? std::vector<std::string>()
                                                    : std::vector<std::string>{written.toStdString()});
        if (!written.isEmpty()) QCOMPARE(platform.files[written.toStdString()], demoBytes());
        QVERIFY(state == before);
    }
};

QTEST_GUILESS_MAIN(TestSaveCommands)
#include "tst_save_commands.moc"
