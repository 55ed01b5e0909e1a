#pragma once

#include <QString>
#include <optional>

namespace core {

// The message catalogue: every question and notice the program puts to the
// user, keyed by (action, kind). Actions and kinds are compared exactly.
enum class MessageStyle {
    QuestionNoDefault,   // はい/いいえ, question icon, いいえ preselected
    QuestionYesDefault,  // はい/いいえ, question icon, はい preselected
    Notice,              // OK, information icon
    Caution,             // OK, exclamation icon
};

struct Message
{
    QString title;
    QString text;
    MessageStyle style = MessageStyle::Notice;
    bool isQuestion() const { return style == MessageStyle::QuestionNoDefault || style == MessageStyle::QuestionYesDefault; }
};

// The program's own name, the title of a box that has none of its own.
inline constexpr char16_t kProgramTitle[] = u"RumoⅡ販売管理";

// The entry for (action, kind) with the subject set into its phrases, or
// nothing when the catalogue does not hold the pair.
std::optional<Message> lookupMessage(const QString &action, const QString &kind, const QString &subject);

} // namespace core
