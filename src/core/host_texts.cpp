// SPDX-License-Identifier: GPL-3.0-or-later
#include "host_texts.h"

#include "shown_text.h"

#include <array>

using namespace Qt::StringLiterals;

namespace HostTexts {

namespace {

// A host text: what comes before the player's name and what comes after it.
struct Line
{
    // The pieces of UTF-16 text placed around the player's name; an empty piece adds nothing, so
    // most texts begin with the name itself.
    const char16_t *before;
    const char16_t *after;
};

// The sums named in these texts are words of the text, not computed amounts.
constexpr std::array<Line, 17> LevelTexts = {{
    {u"", u""},
    {u"Ну что, ", u", приступим к штурму миллиона? Вот вам вопросик на 100 рублей. Я думаю, что вы выиграете эти деньги, ответив на данный вопрос. Удачи!"},
    {u"Поздравляю вас, ", u"! Вы даете успехи! Вы только-что выиграли 100 рублей, но вы их можете и проиграть, ответив неверно на вопрос, который должен удвоить ваш выигрыш. А вот и он:"},
    {u"", u", вы выиграли 200 рублей! Мои вам поздравления! Вот вам вопрос на 300 рублей:"},
    {u"", u", опять вы дали верный ответ! Теперь ваш выигрыш составляет 300 рублей! Помните, что вопросы будут еще сложнее, поэтому все ваши подсказки постарайтесь сберечь на более трудные вопросы, чем этот."},
    {u"", u", вы все-таки выиграли 500 рублей! Впереди вас ждет первая несгораемая сумма в 1000 рублей! А вот очередной вопрос:"},
    {u"", u", вы выиграли первую несгораемую сумму в 1000 рублей! Смелее отвечайте на этот вопрос т.к. вы свою \"Штуку\" не потеряете!"},
    {u"", u", вы удвоили свою первую несгораемую сумму в 1000 рублей! Хотите удвоиться еще раз? Тогда отвечайте на этот вопрос:"},
    {u"", u", теперь ваш выигрыш составляет 4000 рублей! Так держать! Вопросы теперь очень трудные, поэтому можете взять одну из подсказок."},
    {u"Становится немного горячо! ", u", теперь 8000 рублей ваши, если вы их не проиграете!"},
    {u"", u", хотите вторую несгораемую сумму? Тогда отвечайте на этот вопрос:"},
    {u"", u", считайте, что 32000 уже лежат у вас в кармане т.к. вы выиграли вторую несгораемую сумму! Хотите большего? Дерзайте! Вам сейчас нечего терять!"},
    {u"", u", вы удвоили свой выигрыш! Теперь он составляет 64000 рублей! Вот вопрос, который может принести вам 125000 рублей:"},
    {u"", u", 125000 рублей ваши! Прежде, чем отвечать на этот вопрос задумайтесь. Ведь ответив неправильно вы теряете 93000 рублей, но ответив верно выигрываете 250000 рублей!"},
    {u"Сейчас обстановка очень горячая. ", u", берите деньги! Вам что? Мало 250000 рублей?"},
    {u"", u", вы уже почти миллионер! Может все-таки заберете деньги? Ведь вы можете потерять 468000 рублей! Проснитесь!"},
    {u"", u", вы миллионер! Такое бывает раз в жизни! Это просто чудо! У меня к вам возникает вопрос: \"Что вы с ним собираетесь делать?\"."},
}};

} // namespace

QString ForLevel(int level, const QString &player)
{
    // LevelTexts has 17 entries, so only levels 1..16 get a text; entry 0 is padding, and level 0
    // returns an empty string rather than the bare name.
    if (level < 1 || level >= int(LevelTexts.size()))
        return {};
    const Line &line = LevelTexts[level];
    // For level 9 this gives "Становится немного горячо! ", then the name, then ", теперь 8000
    // рублей ваши, если вы их не проиграете!".
    return QString::fromUtf16(line.before) + player + QString::fromUtf16(line.after);
}

// Both answers are cut to ShownText::AnswerLength before they go into the text, and level and
// winnings are written in plain decimal: level 7 with 1000 won gives "на 7 вопросе" and "составил
// 1000 рублей".
QString WrongAnswer(const QString &player, int level, const QString &chosen, const QString &right, qint32 winnings)
{
    return player + u", на "_s + QString::number(level) + u" вопросе вы ответили "_s + ShownText::Cut(chosen, ShownText::AnswerLength) +
           u". К сожалению это был неверный ответ, а правильный ответ это "_s + ShownText::Cut(right, ShownText::AnswerLength) + u". Ваш выигрыш составил "_s +
           QString::number(winnings) + u" рублей. Да не расстраивайтесь, а попробуйте еще раз приступить к штурму миллиона!"_s;
}

// The right answer is cut as in WrongAnswer; no chosen answer is named, since the player took the
// money instead of answering.
QString TakeMoney(const QString &player, int level, const QString &right, qint32 winnings)
{
    return player + u", на "_s + QString::number(level) +
           u" вопросе вы прекратили игру и забрали деньги. Вы так и не решились что-нибудь ответить, а верный ответ был "_s +
           ShownText::Cut(right, ShownText::AnswerLength) + u". Ваш выигрыш составил "_s + QString::number(winnings) + u" рублей."_s;
}

// No level is named here, only the cut right answer and the winnings.
QString TimeOut(const QString &player, const QString &right, qint32 winnings)
{
    return player +
           u", ваше время истекло! Вы так и не решились ответить на какой-либо из ответов, а верный ответ был "_s +
           ShownText::Cut(right, ShownText::AnswerLength) + u" Ваш выигрыш составил "_s + QString::number(winnings) + u" рублей!"_s;
}

// The twenty seconds are words of the text, not a value read from the timer.
QString TwentySecondsLeft(const QString &player)
{
    return player + u", поспешите с выбором ответа т.к. время ограничено! У вас осталось менее 20-ти секунд!"_s;
}

// A fixed text after the name; it does not depend on which two answers were removed.
QString FiftyFifty(const QString &player)
{
    return player +
           u", вы выбрали подсказку \"50 на 50\". Компьютер убрал два неверных варианта. Надеюсь, что это вам поможет"_s;
}

// Names neither the file nor the cause, only asks the player to pick another base.
QString BaseLoadFailed(const QString &player)
{
    return player +
           u", по необъяснимой причине произошел сбой при чтении файла вопросной базы. Выберите другую вопросную базу."_s;
}

// The level is written in decimal: level 3 gives "нет вопросов на 3 вопрос игры".
QString EmptyLevel(const QString &player, int level)
{
    return player + u", в этой вопросной базе нет вопросов на "_s + QString::number(level) +
           u" вопрос игры, поэтому сыграть на ней нельзя. Выберите другую вопросную базу."_s;
}

// Unlike the other texts, the name comes after the opening words rather than at the start.
QString Greeting(const QString &player)
{
    return u"Приветствую вас, "_s + player +
           u", на всемирно известной, а также любимой телеигре \"Квизарион!\"! Теперь мы можем начать игру!"_s;
}

} // namespace HostTexts
