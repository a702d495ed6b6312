// The words of the ending: Garmena and the heroine on the lawn outside the risen
// mansion, and the friends who come back one by one. A friend who was taken along
// (level 4 or more) remembers the journey; one who waited at the hub says so.
#include <cstring>

#include "core/resources.h"
#include "core/save_record.h"
#include "core/window_box.h"
#include "scenes/ending.h"

namespace {

struct EndingText {
  const char* lines[2];
};

// Messages 0..3 and 18..25, the same in every ending.
constexpr EndingText Opening[4] = {
    {{"……終わったのね。屋敷が、地上に戻ってきたわ。", ""}},
    {{"ガルメナ！　みんなは、みんなは無事なの！？", "ずっと一緒に戦ってきたのに、姿が見えないよ……。"}},
    {{"慌てないで。呪いが解けたばかりだもの。", "ほら、あそこ……光が集まってきているわ。"}},
    {{"……あっ！", ""}},
};

// Messages 4..17: for character n (1..7), its own line and the heroine's answer, as a
// pair for a friend who waited (level below 4) and a pair for one who came along.
struct FriendPairs {
  EndingText pair[2][2];  // [pair][0 the friend, 1 the heroine]
};
constexpr FriendPairs Friends[7] = {
    // 1
    {{{{{"トヴェナさん、お帰りなさい。ずっと扉の前で", "お茶を温め直して待っていたんですよ♪"}},
       {{"ニンブレル……待っててくれてありがとう。", ""}}},
      {{{"最後まで一緒でしたね。あの迷宮でいただいたお茶、", "ちょっと埃っぽかったですけど忘れません♪"}},
       {{"うん、ニンブレルがいてくれたから頑張れたよ。", ""}}}}},
    // 2
    {{{{{"随分かかったわね。待ちくたびれたわ。", "でも……よく帰ってきたわね。"}},
       {{"ベルカッセ、心配かけてごめんね。", ""}}},
      {{{"ふん、私がいたんだもの。勝って当然よ。", "……まあ、あなたも少しはやるじゃない。"}},
       {{"えへへ、ベルカッセに褒められちゃった。", "また一緒に冒険しようね。"}}}}},
    // 3
    {{{{{"よう、待ってる間に腹減っちまったぜ！", "次は絶対に連れてけよな！"}},
       {{"エブルーネったら、相変わらずだね。", ""}}},
      {{{"どんな扉もぶっ壊してやったな！", "あー、暴れた暴れた！　腹減った！"}},
       {{"エブルーネの力、本当に頼りになったよ。", "帰ったら、みんなでご飯にしよう！"}}}}},
    // 4
    {{{{{"私は外から屋敷の仕掛けを調べていました。", "呪いの綻びを見つけられたのは、そのおかげです。"}},
       {{"イヴォルナ……外でも戦ってくれてたんだね。", ""}}},
      {{{"招待状の謎、迷宮の仕掛け、全部解けましたね。", "あなたと一緒だったから、最後まで考え抜けました。"}},
       {{"イヴォルナの推理がなかったら、", "きっと迷子のままだったよ。"}}}}},
    // 5
    {{{{{"むきゅ……待ってる間、ずっと寝てた……。", ""}}, {{"イルメーダらしいね。", "でも、無事でよかった。"}}},
      {{{"むきゅ……疲れた……でも、楽しかった。", "また……一緒に行く。"}},
       {{"うん、約束だよ、イルメーダ。", ""}}}}},
    // 6
    {{{{{"ふわぁ……あ、トヴェナ。おかえりー。", ""}}, {{"ゾベンナ、眠そうだね……ただいま。", ""}}},
      {{{"ねえねえ、私たち、すっごく頑張ったよね！", ""}},
       {{"うん！　ゾベンナのおかげで何度も助かったよ。", "これからもよろしくね。"}}}}},
    // 7
    {{{{{"トヴェナさん！　私、待っている間に", "魔法の練習をたくさんしたんです！"}},
       {{"ティベリン、すごいね。", "今度その魔法、見せてくれる？"}}},
      {{{"最後まで足を引っ張らずにいられたでしょうか……。", "皆さんと一緒に戦えて、本当に嬉しかったです！"}},
       {{"ティベリンの魔法、どんどん強くなってたよ。", "一番頼りにしてたんだから！"}}}}},
};

constexpr EndingText Closing[8] = {
    {{"みんな揃ったわね。……あの子にも、", "もう一度お茶会を開いてあげたかったけれど。"}},
    {{"今度は、本当のお茶会をしようね。", ""}},
    {{"ええ。招待状は、私が書くわ。", ""}},
    {{"みんな、帰ろう！", ""}},
    {{"――こうして、沈んだ屋敷は再び丘の上に戻った。", ""}},
    {{"少女たちは、長かった一日の話をしながら", "夕暮れの道を帰っていった。"}},
    {{"そして数日後、丘の上の屋敷に、新しい招待状が届いた。", ""}},
    {{"差出人の名前は――ガルメナ。", ""}},
};

constexpr std::int32_t ClosingSpeakers[8] = {8, 0, 8, 0, -1, -1, -1, -1};
constexpr std::int32_t OpeningSpeakers[4] = {8, 0, 8, 0};

void Store(int message, const EndingText& text, int speaker) {
  for (int i = 0; i < 2; ++i) {
    auto& line = EndingScript[message][i];
    line.fill('\0');
    std::strncpy(line.data(), text.lines[i], line.size() - 1);
    EndingLineWidths[message][i] = line[0] == '\0' ? 0 : GetStringWidth(line.data(), FontHandles[4]);
  }
  EndingSpeakers[message] = speaker;
}

}  // namespace

int EndingLinePair(int level) { return level < 4 ? 0 : 1; }

void BuildEndingScript() {
  SaveRecord& record = CurrentRecord();
  for (int m = 0; m < 4; ++m) Store(m, Opening[m], OpeningSpeakers[m]);
  for (int n = 1; n <= 7; ++n) {
    const FriendPairs& friendPairs = Friends[n - 1];
    int pair = EndingLinePair(record.Member(n).level());
    Store(2 + 2 * n, friendPairs.pair[pair][0], n);
    Store(3 + 2 * n, friendPairs.pair[pair][1], 0);
  }
  for (int m = 0; m < 8; ++m) Store(18 + m, Closing[m], ClosingSpeakers[m]);
}
