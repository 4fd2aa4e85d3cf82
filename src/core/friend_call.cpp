// SPDX-License-Identifier: GPL-3.0-or-later
#include "friend_call.h"

#include "shown_text.h"

#include "random_source.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace FriendCall {

namespace {

// Chances are drawn as x in 1..(d + stage); x <= 3 means the friend is right.
constexpr int RightAnswerOutcomes = 3;
constexpr int WrongAnswers = 3;

// The countdown's words by seconds left and digits dialled.
struct CountdownLine
{
    const char16_t *before;
    const char16_t *after;
};
struct CountdownRow
{
    int seconds;
    Colour colour;
    CountdownLine noDigits;
    CountdownLine readyToCall; // 5-7 digits
    CountdownLine started;     // 1-4 digits
};
constexpr CountdownRow CountdownRows[] = {
    {20, Colour::Yellow,
     {u"", u", просто наберите 5-7 значный номер телефона своего друга, нажимая на кнопки с цифрами"},
     {u"Чего тормозите, ", u"? Жмите позвонить (*) и все!"},
     {u"", u", лучше поспешите с набором номера т.к. время истекает!"}},
    {10, Colour::Red,
     {u"Хватит раздумывать, кому позвонить, ", u". Тыркайте цифры наугад! Времени осталось очень мало!!!"},
     {u"", u", хватит тормозить!!! Жмите позвонить (*) без раздумываний, и побыстрее! Времени осталось очень мало!"},
     {u"", u", набирайте любой номер! Вы же так хорошо начали! Времени осталось уже меньше 10-ти секунд!"}},
    {0, Colour::Unchanged,
     {u"Поздравляю вас, ", u"!!! Время вышло, а вы даже циферки не набрали! Эта игра для более интеллектуальных людей, чем вы!"},
     {u"", u", вы даже очень затормозили! Времечко то ваше вышло! Мои вам соболезнования..."},
     {u"", u", вы же так хорошо начали... и плохо кончили! Время вышло..."}},
};

QString Say(const CountdownLine &line, const QString &player)
{
    return QString::fromUtf16(line.before) + player + QString::fromUtf16(line.after);
}

} // namespace

bool CanAddDigit(const QString &digits)
{
    return digits.size() < MaxDigits;
}

bool CanCall(const QString &digits)
{
    return digits.size() >= MinDigits && digits.size() <= MaxDigits;
}

qint32 DialledValue(const QString &digits)
{
    qint32 value = 0;
    for (const QChar c : digits) {
        if (c.isDigit() && value <= (std::numeric_limits<qint32>::max() - 9) / 10)
            value = value * 10 + c.digitValue();
    }
    return value;
}

qint32 SmallestDivisor(qint32 value)
{
    if (value < 2 || value % 2 == 0)
        return 2;
    for (qint32 d = 3; d <= value / d; d += 2) {
        if (value % d == 0)
            return d;
    }
    return value;
}

Answer Ask(qint32 value, int difficultyStage, RandomSource &random)
{
    Answer answer;
    answer.Divisor = SmallestDivisor(value);
    random.Randomize();
    const int x = random.Random(answer.Divisor + difficultyStage) + 1;
    if (x <= RightAnswerOutcomes) {
        answer.AnswerNumber = 1;
    } else {
        random.Randomize();
        answer.AnswerNumber = 2 + random.Random(WrongAnswers);
    }
    return answer;
}

QString Greeting(bool firstCall)
{
    return firstCall ? u"Итак, кому будем звонить?"_s : u"А кому сейчас будем звонить?"_s;
}

QString DialReminder(const QString &player)
{
    return player + u", прежде, чем позвонить, надо набрать 5-7 значный номер."_s;
}

QString CallMade(const QString &player, const QString &digits, const QString &answerText)
{
    return player + u", вы позвонили своему другу по номеру "_s + digits +
           u". Насчет данного вопроса он думает, что верный ответ это "_s + ShownText::Cut(answerText, ShownText::AnswerLength);
}

CountdownStep Countdown(int secondsLeft, qsizetype digitsDialled, const QString &player)
{
    for (const CountdownRow &row : CountdownRows) {
        if (row.seconds != secondsLeft)
            continue;
        CountdownStep step;
        step.Speaks = true;
        step.Color = row.colour;
        step.TimeUp = secondsLeft == 0;
        const CountdownLine &line = digitsDialled == 0           ? row.noDigits
                                    : digitsDialled >= MinDigits ? row.readyToCall
                                                                 : row.started;
        step.Text = Say(line, player);
        return step;
    }
    return {};
}

} // namespace FriendCall
