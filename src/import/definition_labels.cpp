#include "import/definition_labels.h"

#include <algorithm>
#include <set>
#include <string_view>

#include <QRegularExpression>

#include "core/fixture/channel_rows.h"
#include "core/fixture/trait_catalogue.h"
#include "core/profile/gbk_prefix.h"
#include "core/state/editing_state.h"
#include "import/definition_traits.h"
#include "qt_core/gbk.h"

namespace kd4 {

namespace {

// Text that GBK can hold: a character it cannot is folded to its ASCII letters ("é" stays, "ñ"
// becomes "n") or dropped; control characters are dropped.
QString foldForGbk(const QString& text) {
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x1F\\x7F]"));
    if (!text.contains(control) && toGbk(text)) return text;
    QString folded;
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (c >= 0x20 && c != 0x7F && toGbk(one)) {
            folded += one;
            continue;
        }
        for (const QChar part : one.normalized(QString::NormalizationForm_KD))
            if (part.unicode() > 0x20 && part.unicode() < 0x7F) folded += part;
    }
    return folded;
}

std::string gbk(const QString& text) {
    return toGbk(text).value_or(std::string());
}

std::string withoutEndSpaces(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

bool hasDigit(const QString& word) {
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); });
}

// The bytes of a word's first character.
std::string initialOf(const std::string& word) {
    for (std::size_t limit = 1; limit <= word.size(); ++limit)
        if (std::string first = gbkPrefix(word, limit); !first.empty()) return first;
    return {};
}

// The words run together within `limit` bytes: every word that carries a digit whole, every other
// word at least its initial, the bytes left to the words in order. Words are left off the end while
// the rest does not fit, down to the first word with a digit; empty when even that does not fit.
std::string shortened(QStringList words, std::size_t limit) {
    const auto firstNumber = std::find_if(words.begin(), words.end(), hasDigit);
    const qsizetype keep = firstNumber == words.end() ? 1 : firstNumber - words.begin() + 1;
    std::vector<std::string> parts;
    std::size_t used = 0;
    for (const QString& word : words) {
        parts.push_back(hasDigit(word) ? gbk(word) : initialOf(gbk(word)));
        used += parts.back().size();
    }
    while (used > limit && words.size() > keep) {
        used -= parts.back().size();
        parts.pop_back();
        words.removeLast();
    }
    if (used > limit) return {};
    std::string result;
    for (qsizetype i = 0; i < words.size(); ++i) {
        std::string& part = parts[static_cast<std::size_t>(i)];
        if (!hasDigit(words[i])) {
            const std::string longer = gbkPrefix(gbk(words[i]), part.size() + (limit - used));
            used += longer.size() - part.size();
            part = longer;
        }
        result += part;
    }
    return result;
}

bool isVowel(QChar c) {
    return QStringView(u"aeiouyAEIOUY").contains(c);
}

// A word without its vowels after the first letter, and without a letter twice in a row
// ("Program" -> "Prgrm", "Dimmer" -> "Dmr"); a word with a digit stays whole.
QString skeletonOf(const QString& word) {
    if (word.isEmpty() || hasDigit(word)) return word;
    QString skeleton(word[0]);
    for (qsizetype i = 1; i < word.size(); ++i)
        if (!isVowel(word[i]) && word[i].toLower() != skeleton.back().toLower()) skeleton += word[i];
    return skeleton;
}

// The words' skeletons within `limit` bytes, the bytes dealt to the words in turn, a character at a
// time ("Program", "Speed" -> "PrgSpd"), so that every word says something; empty when the
// initials alone do not fit.
std::string abbreviated(const QStringList& words, std::size_t limit) {
    std::vector<std::string> skeletons, parts(static_cast<std::size_t>(words.size()));
    std::vector<std::size_t> taken(parts.size(), 0);  // characters of each skeleton given
    for (const QString& word : words)
        skeletons.push_back(gbk(skeletonOf(word)));
    std::size_t used = 0;
    for (bool gave = true; gave;) {
        gave = false;
        for (std::size_t w = 0; w < parts.size(); ++w) {
            const std::string longer = gbkPrefix(skeletons[w], parts[w].size() + 1);
            if (longer.size() == parts[w].size()) continue;  // the whole skeleton given
            const std::size_t more = longer.size() - parts[w].size();
            if (used + more > limit) continue;
            used += more;
            parts[w] = longer;
            ++taken[w];
            gave = true;
        }
    }
    std::string result;
    for (std::size_t w = 0; w < parts.size(); ++w) {
        if (taken[w] == 0) return {};
        result += parts[w];
    }
    return result;
}

const QRegularExpression& notLetterOrDigit() {
    static const QRegularExpression other(QStringLiteral("[^\\p{L}\\p{N}]+"));
    return other;
}

// Words with a capital each, as a label runs them together ("pan fine" -> "Pan", "Fine").
QStringList capitalWords(const QString& text) {
    QStringList words;
    for (QString word : text.split(notLetterOrDigit(), Qt::SkipEmptyParts)) {
        word[0] = word[0].toUpper();
        words.append(word);
    }
    return words;
}

bool isFineWord(const QString& word) {
    const QString lower = word.toLower();
    return lower == u"fine" || lower == u"lsb" || lower == u"16bit" || lower == u"16" || lower == u"bit";
}

bool isFineTrait(int t) {
    switch (t) {
        case trait::PanFine:
        case trait::TiltFine:
        case trait::DimmerFine:
        case trait::RedFine:
        case trait::GreenFine:
        case trait::BlueFine:
        case trait::AmberFine:
        case trait::WhiteFine:
        case trait::UVFine:
        case trait::CyanFine:
        case trait::MagentaFine:
        case trait::YellowFine:
            return true;
        default:
            return false;
    }
}

QString lettersAndDigits(const QString& text) {
    return QString(text).remove(notLetterOrDigit()).toLower();
}

struct LabelForm {
    std::string label;  // the label as the name gives it
    QStringList words;  // the words of the name it is made of; empty for a trait's label
    bool fine = false;  // marked as the fine byte: the words' form ends in "Fi"
};

LabelForm labelFormOf(const DefinitionChannel& channel, int t) {
    const TraitInfo& info = kTraits[static_cast<std::size_t>(t)];
    const std::string traitLabel(info.label);
    const bool fine = isFineChannel(channel);
    if (fine && isFineTrait(t)) return {traitLabel, {}, false};
    QStringList words = capitalWords(foldForGbk(channel.name));
    const QString compact = lettersAndDigits(words.join(QString()));
    if (compact.isEmpty() || lettersAndDigits(traitItemText(t)).startsWith(compact))
        return {traitLabel, {}, false};
    if (!fine) {
        // A plain cut that holds the first word and at most a letter of the next says nothing of
        // them ("Progra" of "Program speed", "BuiltI" of "Built-in programs", a function's label
        // "Dimmer" for "Dimmer mode"): every word gives its skeleton instead ("PrgSpd"). Numbered
        // names keep their numbers whole in the cut.
        const std::string plain = gbkPrefix(gbk(words.join(QString())), kLabelBytes);
        const bool firstWordOnly = words.size() > 1 && plain.size() < gbk(words.front()).size() + 2;
        if (firstWordOnly && std::none_of(words.begin(), words.end(), hasDigit))
            if (std::string shorter = abbreviated(words, kLabelBytes); !shorter.empty())
                return {shorter, words, false};
        return {plain, words, false};
    }
    words.removeIf(isFineWord);
    if (words.isEmpty()) return {traitLabel, {}, false};
    return {gbkPrefix(gbk(words.join(QString())), kLabelBytes - 2) + "Fi", words, true};
}

}  // namespace

std::string fixtureName(const QString& model) {
    const QString folded = foldForGbk(model).simplified();
    // A cut that ends in a joining mark ("PARL 73-") drops it with the spaces.
    std::string cut = gbkPrefix(gbk(folded), kNameBytes);
    while (!cut.empty() && std::string_view(" -/_.,+&").find(cut.back()) != std::string_view::npos)
        cut.pop_back();
    const QStringList words = folded.split(notLetterOrDigit(), Qt::SkipEmptyParts);
    const bool losesNumber = std::any_of(words.begin(), words.end(), [&](const QString& word) {
        return hasDigit(word) && cut.find(gbk(word)) == std::string::npos;
    });
    if (!losesNumber) return cut;
    const std::string shorter = shortFixtureName(model);
    return shorter.empty() ? cut : shorter;
}

std::string shortFixtureName(const QString& model) {
    return shortened(foldForGbk(model).split(notLetterOrDigit(), Qt::SkipEmptyParts), kNameBytes);
}

std::string numberedName(const std::string& name, int number) {
    const std::string suffix = "~" + std::to_string(number);
    return gbkPrefix(name, kNameBytes - std::min(suffix.size(), kNameBytes)) + suffix;
}

std::vector<std::string> channelLabels(const std::vector<const DefinitionChannel*>& channels,
                                       const std::vector<int>& traits) {
    std::vector<LabelForm> forms;
    std::multiset<std::string> plain;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        forms.push_back(labelFormOf(*channels[i], traits[i]));
        plain.insert(withoutEndSpaces(forms.back().label));
    }
    // A label that repeats keeps an initial of every word of its name.
    for (LabelForm& form : forms) {
        if (plain.count(withoutEndSpaces(form.label)) < 2 || form.words.isEmpty()) continue;
        const std::string shorter = shortened(form.words, kLabelBytes - (form.fine ? 2 : 0));
        if (!shorter.empty()) form.label = shorter + (form.fine ? "Fi" : "");
    }
    std::set<std::string> taken;
    for (const LabelForm& form : forms)
        taken.insert(withoutEndSpaces(form.label));
    std::vector<std::string> labels;
    std::set<std::string> given;
    for (const LabelForm& form : forms) {
        std::string label = form.label;
        // A name without a number is told apart by its words before it is numbered.
        if (given.contains(withoutEndSpaces(label)) && !form.words.isEmpty() &&
            std::none_of(form.words.begin(), form.words.end(), hasDigit))
            if (const std::string shorter = abbreviated(form.words, kLabelBytes - (form.fine ? 2 : 0));
                !shorter.empty() && !given.contains(shorter + (form.fine ? "Fi" : "")) &&
                !taken.contains(shorter + (form.fine ? "Fi" : "")))
                label = shorter + (form.fine ? "Fi" : "");
        for (int n = 2; given.contains(withoutEndSpaces(label)); ++n) {
            const std::string number = std::to_string(n);
            label = gbkPrefix(withoutEndSpaces(form.label), kLabelBytes - number.size()) + number;
            if (taken.contains(label)) label = form.label;  // another channel's own label: the next number
        }
        given.insert(withoutEndSpaces(label));
        labels.push_back(label);
    }
    return labels;
}

}  // namespace kd4
