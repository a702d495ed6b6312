// The field's dialogue tables and what the fairies and the waiting characters say.
#include "field/field_dialogue_texts.h"

#include <cstring>

#include "core/loading_steps.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "core/table_clear.h"
#include "platform/platform.h"

// Zero-initialised at program start, so any page that BuildFieldTexts does not fill has an empty
// first line and ends the talk through PageEnds.
std::array<std::array<std::array<DialoguePageLines, TalkPages>, TalkSpots>, TalkFloors> TalkTextTable{};
// Rows are indexed by character and page, but RecruitPageForWrite reads them as one run of pages,
// so a character's page 8 or beyond lands in the next character's row.
std::array<std::array<DialoguePageLines, RecruitPagesPerCharacter>, RecruitCharacters> RecruitTextTable{};
std::array<std::array<DialoguePageLines, StoryPages>, StoryScripts> StoryScriptTable{};
// Read alongside StoryScriptTable with the same script and page; WriteStoryPage sets both entries
// together.
std::array<std::array<std::int32_t, StoryPages>, StoryScripts> StorySpeakerTable{};

namespace {

using PageSource = std::array<const char*, DialogueLinesPerPage>;

// A fairy's text for TalkTextTable[floor][spot]; only pages 0 and 1 can be given here. Lines left
// out of a page's initialiser are nullptr, and CopyLine turns them into empty lines.
struct TalkSource {
  int floor;
  int spot;
  std::array<PageSource, 2> pages;  // a second page only where it has lines
};

// clang-format off
// What each fairy says, floor by floor. Shop keepers end on their greeting, as the
// shop opens once the page is passed.
constexpr TalkSource kTalkTexts[] = {
    // the hub
    {0, 0,
     {{{"ようこそ、沈んだお屋敷の広間へ。わたしはここの案内役です。",
        "下の回廊では、お茶会のお客さんたちがあなたを待っていますよ。",
        "話しかければ、仲間になってくれるかもしれません。"}}}},
    {0, 1,
     {{{"青く光る結晶の上に乗るだけで、冒険の記録をつけられます。",
        "記録すると、みんなの体力も元どおりになりますよ。",
        "もう一度記録するときは、いったん降りてから乗り直してくださいね。"}}}},
    {0, 2,
     {{{"迷宮の宝箱は、ひとつにつき一度しか開けられません。", "中身はその場で持ち物に入ります。"},
       {"全部の宝箱を開けると、いいことがあるかも……？",
        "キャンプメニューの記録で、取得率を確かめてみてください。"}}}},
    {0, 3,
     {{{"右の扉から、迷宮の第一層へ降りられます。", "第一層には、妖精たちのお店が並んでいますよ。"}}}},
    {0, 4,
     {{{"道をふさぐ大きな岩は、トヴェナさんの【一文字斬り】で壊せます。",
        "レベル８になれば使えるようになるはずです。"},
       {"壊すときにはSPを使うので、気をつけてくださいね。"}}}},
    {0, 5,
     {{{"迷宮の主を倒したあなたに、特別な力を授けましょう。",
        "集めたトロフィーの数だけ、使える力が増えていきます。"}}}},
    {0, 10,
     {{{"連れているメンバーを外しますか？",
        "外したメンバーは、下の回廊に戻って待っていてくれますよ。"}}}},

    // the first floor: the fairies' shopping street
    {1, 0,
     {{{"ここは妖精の商店街、迷宮の第一層です。", "お店の妖精に話しかけると、買い物ができますよ。"}}}},
    {1, 1, {{{"お店では、持っている品物を売ることもできます。", "売り値は買い値の四分の三です。"}}}},
    {1, 2,
     {{{"「差額購入」を選ぶと、今の装備を下取りに出して、",
        "新しい装備をその場で身につけられますよ。"}}}},
    {1, 3, {{{"いらっしゃい！　武器屋だよ。", "陰陽玉も剣も、いいのが揃ってるよ！"}}}},
    {1, 4,
     {{{"奥の細い道の先に、大きな岩があるの。", "その向こうには何があるのかしら……。"},
       {"岩を壊せるようになったら、また来てみてね。"}}}},
    {1, 5, {{{"防具屋へようこそ。", "身を守る服は、冒険の基本ですよ。"}}}},
    {1, 6,
     {{{"迷宮の奥では、シェガーがたくさん手に入るそうです。",
        "強い魔物ほど、たくさん落とすんですって。"}}}},
    {1, 7, {{{"靴屋でございます。", "足元が軽ければ、素早く動けますよ。"}}}},
    {1, 8,
     {{{"道具屋です。回復アイテムはいかが？", "戻札があれば、いつでも記録した場所へ帰れますよ。"}}}},
    {1, 9,
     {{{"この先の層には、魔物がうろついています。", "光る影に触れると、戦いが始まりますよ。"},
       {"隠れミノを使えば、しばらく魔物が寄ってこなくなります。"}}}},
    {1, 10,
     {{{"第二層の奥には、大きな魔物が待ち構えています。", "仲間を集めてから挑んだほうがいいですよ。"},
       {"広間の回廊で待っている人たちに、声をかけてみてください。"}}}},
    {1, 11, {{{"戦えなくなった仲間も、青く光る結晶に乗れば元気になりますよ。"}}}},
    {1, 12,
     {{{"毒を受けたら、解毒薬を使ってくださいね。", "歩くたびに体力が減ってしまいますから。"}}}},
    {1, 13, {{{"わたしは何も売っていませんよ。ただのお散歩中です。"}}}},

    {2, 0,
     {{{"この層の奥に、恐ろしい魔物が住みついています。", "次の層への道をふさいでいるんです。"},
       {"準備ができたら挑んでみてください。", "負けても、最後に記録した場所からやり直せますよ。"}}}},
    {2, 1,
     {{{"この層の魔物は、まだそれほど強くありません。", "何度か戦って、レベルを上げておきましょう。"}}}},
    {2, 9,
     {{{"あの魔物を倒してくれたんですね！", "これで先へ進めます。ありがとうございました！"}}}},

    {3, 0,
     {{{"赤く光る床は溶岩です。", "上を歩くと、みんなの体力が少しずつ減ってしまいます。"},
       {"紫の沼は毒の沼です。", "浮遊札を使えば、危ない床の上も平気ですよ。"}}}},
    {3, 9,
     {{{"第四層の主が倒れて、溶岩の熱が引いていきました。", "もう溶岩の上を歩いても大丈夫ですよ。"}}}},

    {4, 0,
     {{{"この層のどこかの宝箱に、氷の上でも滑らない靴が", "しまってあるそうです。第八層で役に立つかも。"}}}},
    {4, 9, {{{"主がいなくなって、この層の溶岩も消えたみたいです。"}}}},

    {5, 0, {{{"脇道をふさぐ岩の奥には、宝箱が眠っているそうです。"}}}},
    {5, 1,
     {{{"武器も防具も靴も、ぜんぶ扱っているお店ですよ。",
        "選んだ品の種類で、差額購入する装備が変わります。"}}}},

    {6, 0,
     {{{"この層の奥にも、主が待ち構えています。", "回復アイテムを多めに持っていきましょう。"}}}},
    {6, 1, {{{"岩の向こうの小部屋には、ちょっとしたお宝がありますよ。"}}}},

    // the seventh floor: the second shopping street
    {7, 0, {{{"ここは第七層、妖精たちの二つ目の商店街です。", "ひと休みしていってくださいね。"}}}},
    {7, 1,
     {{{"この先の第八層と第九層は、床が凍りついています。",
        "氷の上では、止まりたくてもなかなか止まれません。"}}}},
    {7, 2, {{{"ここのお店の品物は、上の商店街より上等ですよ。"}}}},
    {7, 3,
     {{{"第四層の宝箱にある靴を履いていれば、", "氷の上でも滑らずに歩けるんですって。"}}}},
    {7, 4, {{{"武器屋だよ！　ここのは上の階のよりずっと強いよ。"}}}},
    {7, 5, {{{"防具屋です。しっかりした鎧が入りましたよ。"}}}},
    {7, 6, {{{"靴屋です。素早さが上がる靴はいかがですか？"}}}},
    {7, 7, {{{"道具屋です。人形焼は、みんなで食べられますよ。"}}}},
    {7, 8,
     {{{"第九層の主が居座っているせいで、", "あちこちに結界が張られたままなんです。"}}}},
    {7, 9, {{{"その靴を手に入れたんですね！", "それなら氷の床も怖くありませんよ。"}}}},
    {7, 10, {{{"第九層の主が倒れて、結界が消えました！", "今まで通れなかった脇道にも入れますよ。"}}}},

    {10, 0, {{{"いらっしゃいませ。何でも揃う、よろず屋です。"}}}},
    {10, 1,
     {{{"第十一層の主が、この辺りの結界を張っているそうです。", "灰色の影に気をつけてくださいね。"}}}},
    {10, 9, {{{"灰色の主が倒れて、この層の結界も消えました。"}}}},

    {11, 0, {{{"この層には落とし穴があります。", "落ちると、層の入口まで戻されてしまいますよ。"}}}},
    {11, 9, {{{"灰色の主を倒したんですね。", "この先が、迷宮の最深部です。"}}}},

    {12, 0, {{{"この先に、この迷宮を作った者がいます。", "記録を忘れないでくださいね。"}}}},
    {12, 1,
     {{{"最後の層では、何度も続けて戦うことになるそうです。", "体力とSPをしっかり回復しておきましょう。"}}}},

    // the hidden dungeon
    {20, 0, {{{"ここは裏レンドホルム。隠された、もう一つの迷宮です。"}}}},
    {20, 1,
     {{{"ここの魔物は、表の迷宮よりずっと手強いですよ。"},
       {"一番奥には、誰も見たことのない主が眠っているとか……。"}}}},
    {23, 0, {{{"こんな奥まで、よく来ましたね。", "少しですが、品物をお分けしますよ。"}}}},
};

// One recruit page, placed by RecruitPageForWrite through the run index rather than directly by
// row.
struct RecruitSource {
  int character;
  int page;  // counted in the character's run: 10 and 12 lie past its eight pages
  PageSource lines;
};

// Page 0 is the character's pitch, page 1 the question answered yes or no.
constexpr RecruitSource kRecruitTexts[] = {
    {1, 0,
     {"トヴェナさん、無事だったんですね♪", "お茶会はめちゃくちゃになっちゃいましたけど、",
      "こうなったら、一緒に出口を探しましょう！"}},
    {1, 1, {"わたしも連れていってくれますか？"}},
    {2, 0,
     {"あら、トヴェナ。まだ迷子になっていたの？", "仕方ないわね。わたしがついていってあげるわ。",
      "足手まといにはならないでちょうだい。"}},
    {2, 1, {"……で、わたしを連れていくの？"}},
    {3, 0,
     {"おう、トヴェナ！　待ちくたびれたぜ。", "あの笑い声の主、見つけたらぶっ飛ばしてやる！",
      "オレも一緒に行くぜ！"}},
    {3, 1, {"オレを連れていくか？"}},
    {4, 0,
     {"トヴェナさん。この迷宮は、ただの地下室ではありません。", "屋敷ごと、別の場所へ移されたようです。",
      "わたしの知識が、きっとお役に立つはずです。"}},
    {4, 1, {"わたしも同行してよろしいですか？"}},
    {5, 0, {"……むきゅ。", "……一人は、こわい。", "……ついていっても、いい？"}},
    {5, 1, {"……連れていって、くれる？"}},
    {6, 0,
     {"ふわぁ……やっと目が覚めたよ……。", "ここ、どこ？　迷宮？　なんだか楽しそうだね。",
      "わたしも行く行く！"}},
    {6, 1, {"ねえ、一緒に行ってもいい？"}},
    {7, 0,
     {"ト、トヴェナさん！　よかった、ご無事で……！", "わたし、魔法なら少しは使えます。",
      "皆さんを守らせてください！"}},
    {7, 1, {"わたしを連れていってくれますか？"}},
    {8, 0,
     {"迷宮の主を倒したのは、あなたね。", "ずっと見ていたわ。なかなかやるじゃない。",
      "わたしの力、貸してあげてもいいわよ。"}},
    {8, 1, {"ガルメナを仲間に加えますか？"}},
    {8, 10, {"……まだ、あなたの力を認めるわけにはいかないわ。", "トロフィーを七つ集めたら、また来なさい。"}},
    {8, 12, {"……。", "（こちらをじっと見ている。今は何も答えてくれないようだ）"}},
};

// clang-format on

DialoguePageLines* RecruitPageForWrite(int character, int page) {
  // Run index of the page, e.g. character 8 page 10 gives 8 * 8 + 10 = 74, stored at row 74 / 8 =
  // 9, column 74 % 8 = 2; page 12 gives 76, so row 9, column 4. Negative numbers are refused, and
  // so is any run of 128 or more.
  const int run = character * RecruitPagesPerCharacter + page;
  if (character < 0 || page < 0 || run >= RecruitRunPages) return nullptr;
  return &RecruitTextTable[run / RecruitPagesPerCharacter][run % RecruitPagesPerCharacter];
}

// Zeroing the whole line first means every byte after the text is a terminator, and a nullptr
// source leaves the line empty. A source of 300 bytes is reported and only its first 255 bytes are
// copied, so byte 255 stays 0.
void CopyLine(DialogueLine& to, const char* from) {
  to.fill(0);
  if (from == nullptr) return;
  const std::size_t n = std::strlen(from);
  if (n >= DialogueLineBytes) PrintDebugText("dialogue line too long (%zu bytes)\n", n);
  std::memcpy(to.data(), from, n < DialogueLineBytes ? n : DialogueLineBytes - 1);
}

// Writes all four lines, so lines the source leaves as nullptr clear whatever the page held
// before.
void WritePageFrom(DialoguePageLines& page, const PageSource& lines) {
  for (int i = 0; i < DialogueLinesPerPage; ++i) CopyLine(page[i], lines[i]);
}

}  // namespace

// Each index is checked against its own dimension, so an out-of-range number gives nullptr instead
// of reading into a neighbouring row.
const DialoguePageLines* TalkPage(int floor, int spot, int page) {
  if (floor < 0 || floor >= TalkFloors || spot < 0 || spot >= TalkSpots || page < 0 || page >= TalkPages) {
    return nullptr;
  }
  return &TalkTextTable[floor][spot][page];
}

// Shares the run rule with the writer, so reading character 8 page 10 returns the page stored in
// row 9.
const DialoguePageLines* RecruitPage(int character, int page) { return RecruitPageForWrite(character, page); }

const DialoguePageLines* StoryPage(int script, int page) {
  if (script < 0 || script >= StoryScripts || page < 0 || page >= StoryPages) return nullptr;
  return &StoryScriptTable[script][page];
}

// Only the first byte of the first line is tested. A page whose first line is empty ends the talk
// even when its later lines hold text.
bool PageEnds(const DialoguePageLines* page) { return page == nullptr || (*page)[0][0] == 0; }

// Lines beyond the fourth are dropped without a report. Missing ones stay nullptr in source and
// come out empty.
void WritePage(DialoguePageLines& page, std::initializer_list<const char*> lines) {
  PageSource source{};
  int i = 0;
  for (const char* l : lines) {
    if (i >= DialogueLinesPerPage) break;
    source[i++] = l;
  }
  WritePageFrom(page, source);
}

// Checked here as well as in StoryPage, so that a bad number is reported instead of writing
// outside the arrays. On that path the speaker is left unchanged too.
void WriteStoryPage(int script, int page, int speaker, std::initializer_list<const char*> lines) {
  if (script < 0 || script >= StoryScripts || page < 0 || page >= StoryPages) {
    PrintDebugText("story page %d of script %d is outside the table\n", page, script);
    return;
  }
  WritePage(StoryScriptTable[script][page], lines);
  StorySpeakerTable[script][page] = speaker;
}

// Recruit pages go first, then talk pages, then the story scripts. A talk entry's second page is
// copied only if its first line is set, and an entry repeating an earlier floor and spot
// overwrites that entry's pages. Talk floor and spot numbers are used without a bounds check.
void BuildFieldTexts() {
  for (const RecruitSource& r : kRecruitTexts) {
    if (DialoguePageLines* page = RecruitPageForWrite(r.character, r.page)) WritePageFrom(*page, r.lines);
  }
  for (const TalkSource& t : kTalkTexts) {
    for (int p = 0; p < static_cast<int>(t.pages.size()); ++p) {
      if (t.pages[p][0] != nullptr) WritePageFrom(TalkTextTable[t.floor][t.spot][p], t.pages[p]);
    }
  }
  BuildStoryScripts();
}

// An empty line is skipped but keeps its place, so the next line is still drawn lineStep further
// down and leaves a gap. The colour is read from the current slot's record on every call.
void DrawDialogueLines(const DialoguePageLines& page, int x, int y, int lineStep, int font) {
  const unsigned colour = static_cast<unsigned>(CurrentRecord().windowTextColour());
  for (int i = 0; i < DialogueLinesPerPage; ++i) {
    if (page[i][0] != 0) DrawTextWithFont(x, y + lineStep * i, page[i].data(), colour, font, 0);
  }
}

// The speaker table is zeroed along with the text tables, so a story page that is never written
// reads speaker 0.
void ResetDialogueTexts() {
  ClearTable(TalkTextTable);
  ClearTable(RecruitTextTable);
  ClearTable(StoryScriptTable);
  StorySpeakerTable = {};
}
