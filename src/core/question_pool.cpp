// SPDX-License-Identifier: GPL-3.0-or-later
#include "question_pool.h"

#include "text_codec.h"

#include <algorithm>

namespace {

constexpr char Separator = TextCodec::Separator;
constexpr int TextFields = 5; // the question and its four answers

// The five texts of question as a file line holds them, or empty when one of
// them cannot be stored.
std::optional<QByteArray> EncodeTexts(const QABase &question)
{
    QByteArray texts;
    // Five texts joined give four separators and none at the end; one text that cannot be encoded
    // fails the whole question.
    for (int field = 0; field < TextFields; ++field) {
        const auto bytes = TextCodec::EncodeText(field == 0 ? question.Question : question.Answers[field]);
        if (!bytes)
            return std::nullopt;
        if (field > 0)
            texts += Separator;
        texts += *bytes;
    }
    return texts;
}

} // namespace

QABase QuestionPool::At(qint32 number) const
{
    QABase question;
    // Any number outside 1..Size() gives a default question, its indices 0 included.
    if (!Holds(number))
        return question;
    const Entry &entry = m_entries.at(number - 1);
    if (entry.Length == Unstorable) {
        question = m_unstorable.at(entry.Offset);
    } else {
        const QByteArrayView texts = TextsOf(entry);
        qsizetype from = 0;
        for (int field = 0; field < TextFields; ++field) {
            // A field without a separator after it ends at the end of the entry; from then skips
            // the separator.
            qsizetype end = texts.indexOf(Separator, from);
            if (end < 0)
                end = texts.size();
            const QString text = TextCodec::DecodeText(texts.sliced(from, end - from));
            (field == 0 ? question.Question : question.Answers[field]) = text;
            from = end + 1;
        }
    }
    // The indices always come from the entry, never from the texts.
    question.AuthorIndex = entry.AuthorIndex;
    question.TopicIndex = entry.TopicIndex;
    return question;
}

qint32 QuestionPool::Find(const QABase &question, qint32 count) const
{
    // The question is encoded once, and entries with other indices are skipped before any text is
    // compared.
    count = std::min(count, Size());
    const std::optional<QByteArray> texts = EncodeTexts(question);
    for (qint32 k = 1; k <= count; ++k) {
        const Entry &entry = m_entries.at(k - 1);
        if (entry.AuthorIndex != question.AuthorIndex || entry.TopicIndex != question.TopicIndex)
            continue;
        // A text is stored encoded exactly when it can be, so the bytes decide.
        const bool same = entry.Length == Unstorable
                              ? !texts && At(k) == question
                              : texts && TextsOf(entry) == *texts;
        if (same)
            return k;
    }
    return 0;
}

QuestionPool::Entry QuestionPool::Store(const QABase &question)
{
    // Only ever appends; placing the entry is left to the caller, and an unstorable question's
    // Offset is its index in m_unstorable.
    Entry entry{0, 0, question.AuthorIndex, question.TopicIndex};
    if (const std::optional<QByteArray> texts = EncodeTexts(question)) {
        entry.Offset = m_texts.size();
        entry.Length = texts->size();
        m_texts += *texts;
    } else {
        QABase kept = question;
        kept.Answers[0] = QString(); // never shown, never written
        entry.Offset = m_unstorable.size();
        entry.Length = Unstorable;
        m_unstorable.append(kept);
    }
    return entry;
}

void QuestionPool::Release(const Entry &entry)
{
    // Only counts; the bytes stay in the buffer until a compaction drops them.
    if (entry.Length == Unstorable)
        ++m_unusedUnstorable;
    else
        m_unusedBytes += entry.Length;
}

void QuestionPool::CompactWhenWasteful()
{
    // Edits leave the texts they replace behind; once they are most of the
    // buffer, the texts still in use are copied together.
    const bool wasteful = (m_unusedBytes > 4096 && m_unusedBytes > m_texts.size() / 2) ||
                          (m_unusedUnstorable > 16 && m_unusedUnstorable > m_unstorable.size() / 2);
    // Example: in a 10 000-byte buffer, 6 000 unused bytes cause a compaction while 4 000 do not,
    // being under 4 096. Only Replace and Remove call this.
    if (!wasteful)
        return;
    QByteArray texts;
    texts.reserve(m_texts.size() - m_unusedBytes);
    QList<QABase> unstorable;
    // Texts are copied in question order, so each entry gets a new Offset and the buffers follow
    // the pool order.
    for (Entry &entry : m_entries) {
        if (entry.Length == Unstorable) {
            unstorable.append(m_unstorable.at(entry.Offset));
            entry.Offset = unstorable.size() - 1;
        } else {
            const qsizetype offset = texts.size();
            texts += TextsOf(entry);
            entry.Offset = offset;
        }
    }
    m_texts = std::move(texts);
    m_unstorable = std::move(unstorable);
    m_unusedBytes = 0;
    m_unusedUnstorable = 0;
}

void QuestionPool::Append(const QABase &question)
{
    m_entries.append(Store(question));
}

void QuestionPool::Insert(qint32 number, const QABase &question)
{
    Q_ASSERT(number >= 1 && number <= Size() + 1);
    // Debug builds stop on a bad number; otherwise it is clamped, so 0 inserts at the front and
    // anything past Size() + 1 appends.
    m_entries.insert(std::clamp<qint32>(number, 1, Size() + 1) - 1, Store(question));
}

void QuestionPool::Replace(qint32 number, const QABase &question)
{
    Q_ASSERT(Holds(number));
    if (!Holds(number))
        return;
    // The old texts become unused and the new ones are appended, so the buffer grows until a
    // compaction.
    Release(m_entries.at(number - 1));
    m_entries[number - 1] = Store(question);
    CompactWhenWasteful();
}

void QuestionPool::Remove(qint32 number)
{
    Q_ASSERT(Holds(number));
    if (!Holds(number))
        return;
    Release(m_entries.at(number - 1));
    m_entries.removeAt(number - 1);
    CompactWhenWasteful();
}

void QuestionPool::MoveToBack(qint32 number, qint32 count)
{
    Q_ASSERT(Holds(number) && Holds(count) && number <= count);
    if (!Holds(number) || !Holds(count) || number > count)
        return;
    const auto first = m_entries.begin();
    // Example: number 2 with count 5 turns A B C D E into A C D E B; entries past count stay put.
    std::rotate(first + (number - 1), first + number, first + count);
}

void QuestionPool::Clear()
{
    // Assigning empty containers frees their memory, not only their items.
    m_entries = {};
    m_texts = {};
    m_unstorable = {};
    m_unusedBytes = 0;
    m_unusedUnstorable = 0;
}

void QuestionPool::Reserve(qint32 questions)
{
    // A negative count reserves nothing more.
    m_entries.reserve(m_entries.size() + std::max<qint32>(questions, 0));
}

void QuestionPool::AppendEncoded(QByteArrayView texts, qint32 authorIndex, qint32 topicIndex)
{
    Entry entry{m_texts.size(), 0, authorIndex, topicIndex};
    // The bytes are stored without being decoded or checked.
    m_texts += texts;
    // Missing fields are added as separators so At finds five: a line with three fields gets two
    // empty ones.
    for (qsizetype fields = texts.count(Separator) + 1; fields < TextFields; ++fields)
        m_texts += Separator;
    // Measured after the padding so the entry covers it.
    entry.Length = m_texts.size() - entry.Offset;
    m_entries.append(entry);
}

std::optional<QuestionPool::Encoded> QuestionPool::EncodedAt(qint32 number) const
{
    if (!Holds(number))
        return std::nullopt;
    const Entry &entry = m_entries.at(number - 1);
    if (entry.Length == Unstorable)
        return std::nullopt;
    // The view points into m_texts, so it must be used before the pool changes: an append can move
    // the buffer and a compaction replaces it.
    return Encoded{TextsOf(entry), entry.AuthorIndex, entry.TopicIndex};
}

void QuestionPool::Squeeze()
{
    m_entries.squeeze();
    m_texts.squeeze();
}

bool QuestionPool::operator==(const QuestionPool &other) const
{
    // Questions are compared decoded, so pools with different buffer layouts or unused bytes are
    // still equal.
    if (Size() != other.Size())
        return false;
    for (qint32 k = 1; k <= Size(); ++k) {
        if (At(k) != other.At(k))
            return false;
    }
    return true;
}
