/*
 * Supplies tests with fixture definitions, either read from the test data folder or put together
 * in memory as XML text. A file that cannot be opened or that the reader refuses ends the test
 * program through qFatal(), so callers receive a result without checking for failure.
 */
#pragma once

#include <utility>

#include <QFile>
#include <QtTest>

#include "import/definition_reader.h"

// The hand-written fixture definitions of tests/data, read.
namespace definition_files {

inline QByteArray bytesOf(const QString& name) {
    QFile file(QStringLiteral(KD4_TEST_DATA "/") + name);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(name));
    return file.readAll();
}

inline kd4::Definition read(const QString& name) {
    auto parsed = kd4::readDefinition(bytesOf(name));
    if (!parsed)
        qFatal("%s:%lld: %s", qPrintable(name), parsed.refusal().line, qPrintable(parsed.refusal().what));
    return std::move(parsed).value();
}

// A definition of one mode around the channel elements given.
inline QByteArray withChannels(const QByteArray& model, const QByteArray& channels, const QByteArray& mode) {
    // The pieces are pasted in unescaped, so model must already be valid XML text, and channels
    // and mode must be whole elements.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<FixtureDefinition xmlns=\"http://www.qlcplus.org/FixtureDefinition\">\n"
           " <Manufacturer>Test Works</Manufacturer>\n"
           " <Model>" +
           model + "</Model>\n" + channels + " <Mode Name=\"Only\">\n" + mode +
           " </Mode>\n"
           "</FixtureDefinition>\n";
}

}  // namespace definition_files
