// The move text of a relayed move ("mutare" after the mover's name and 58) and the tile-code words: a
// well-formed move holds only legal codes, a table area, a strip formation and a value after 66, and its
// writing reads back as the same move; anything else is refused whole.
#include "FuzzSupport.h"
#include "protocol/rummy/MoveText.h"
#include "protocol/rummy/TileCode.h"

using protocol::rummy::MoveText;
using protocol::rummy::TileCode;

namespace {

// The relayed form of a parsed move: each area word, "57" before each formation, every value after 66.
QStringList relayedWords(const MoveText& move) {
    QStringList words;
    for (const auto& [index, formations] : move.areas) {
        if (index == MoveText::DEAL_FROM_WALL) {
            words << QString::number(MoveText::FROM_WALL);
            for (const auto& codes : formations) {
                if (codes.empty())
                    words << QString::number(MoveText::FORMATION); // how an empty one came in
                for (const int code : codes)
                    words << QString::number(code);
            }
            continue;
        }
        words << QString::number(index == MoveText::TABLE_AREA ? MoveText::IMAGE_TABLE
                                                               : MoveText::IMAGE_DISCARD_AREA);
        for (const auto& codes : formations) {
            words << QString::number(MoveText::FORMATION);
            for (const int code : codes)
                words << QString::number(code);
        }
    }
    return words;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    const QString text = fuzz::text(data, size);
    const QStringList words = text.split(u' ');

    if (const auto move = MoveText::parse(words)) {
        FUZZ_CHECK(move->areas.count(MoveText::TABLE_AREA) == 1);
        FUZZ_CHECK(move->stripFormation() != nullptr);
        FUZZ_CHECK(move->fromWallValue().has_value());
        std::size_t codes = 0;
        for (const auto& [index, formations] : move->areas) {
            FUZZ_CHECK(index == MoveText::TABLE_AREA || index == MoveText::DISCARD_AREA ||
                       index == MoveText::DEAL_FROM_WALL);
            for (const auto& formation : formations) {
                if (index == MoveText::DEAL_FROM_WALL)
                    FUZZ_CHECK(formation.size() <= 1); // a stray 57 there leaves an empty one
                for (const int code : formation) {
                    FUZZ_CHECK(TileCode::isLegal(code));
                    ++codes;
                }
            }
        }
        FUZZ_CHECK(codes <= std::size_t(words.size()));
        const auto again = MoveText::parse(relayedWords(*move));
        FUZZ_CHECK(again && again->areas == move->areas);
    }

    // The same text as a list of codes (a deal, a strip, a resume area).
    if (const auto codes = TileCode::parseCodes(text)) {
        QStringList written;
        for (const int code : *codes) {
            const auto face = TileCode::decode(code);
            FUZZ_CHECK(face.has_value());
            FUZZ_CHECK(face->number >= 0 && face->number <= TileCode::MAX_NUMBER);
            FUZZ_CHECK(face->colour >= 0 && face->colour <= 3);
            written << QString::number(code);
        }
        const auto again = TileCode::parseCodes(written.join(u' '));
        FUZZ_CHECK(again && *again == *codes);
    }
    for (const QString& word : words) {
        if (const auto number = TileCode::parseNumber(word))
            FUZZ_CHECK(QString::number(*number) == word || word.startsWith(u'0') || word.startsWith(u"-0"));
    }
    return 0;
}
