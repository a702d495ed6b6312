// The words of the story events. The hub's introduction, the final boss and her four
// servants, the hidden dungeon's mistress, and the hot spring. Page numbers matter:
// the events' cues (sparkles, fades, pictures) fire on fixed pages of these scripts.
#include "field/field_dialogue_texts.h"

namespace {

struct StoryLine {
  int speaker;
  const char* lines[4];
};

template <std::size_t N>
void WriteScript(int script, const StoryLine (&pages)[N]) {
  for (std::size_t p = 0; p < N; ++p) {
    const StoryLine& page = pages[p];
    WriteStoryPage(script, static_cast<int>(p), page.speaker,
                   {page.lines[0] ? page.lines[0] : "", page.lines[1] ? page.lines[1] : "",
                    page.lines[2] ? page.lines[2] : "", page.lines[3] ? page.lines[3] : ""});
  }
}

// The hub, the first time: the heroine wakes alone; Garmena, the mansion's old keeper,
// explains the curse (page 9 shows the sunken mansion) and gives her a charm (page 18).
constexpr StoryLine Introduction[] = {
    {0, {"……ん……ここは……？", "たしか、お茶会の途中で床が揺れて……。"}},
    {8, {"目が覚めたようね。", "ここは沈んだ屋敷の一番上、地下迷宮の入り口よ。"}},
    {0, {"あなたは誰？　みんなは！？", "一緒にいた友達はどこに行ったの！？"}},
    {8, {"私はガルメナ。この屋敷の番人……だったもの。", "あなたのお友達は、迷宮のあちこちに散らばったわ。"}},
    {0, {"散らばったって……無事なの？", ""}},
    {8, {"ええ、今のところはね。", "呪いに捕まる前に見つけてあげないといけないけれど。"}},
    {0, {"呪い……？", ""}},
    {8, {"この屋敷はウルヴィンザという魔女に呪われているの。", "見てごらんなさい。"}},
    {0, {"……。", ""}},
    {0, {"屋敷が……丸ごと地の底に沈んでる……！", ""}},
    {0, {"それじゃあ、あの招待状も……？", ""}},
    {8, {"ええ、魔女の罠よ。", "彼女は客人の力を吸って、自分の城を広げているの。"}},
    {0, {"そんな……！　どうすれば屋敷を元に戻せるの？", ""}},
    {8, {"迷宮の最深部にいる魔女を倒すこと。", "それしか方法はないわ。"}},
    {0, {"わかった。私、行くよ。", "みんなを助けて、ここから出るんだ。"}},
    {8, {"……いい目ね。", "なら、少しだけ力を貸してあげる。"}},
    {0, {"力？", ""}},
    {8, {"そのままじっとしていて。", ""}},
    {8, {"……これで、あなたは迷宮の光を辿れるはず。", "青く光る結晶に触れれば、傷も癒えて記録も残せるわ。"}},
    {0, {"あったかい……ありがとう、ガルメナ。", ""}},
    {8, {"見つけたお友達は、ここに連れて来なさい。", "私がこの広間で休ませてあげる。"}},
    {0, {"うん。みんなで一緒に帰るんだ。", ""}},
    {8, {"階段は広間の奥よ。", "……気をつけて行きなさい。"}},
    {0, {"行ってきます！", ""}},
    {-1, {"――こうして、トヴェナの迷宮探索が始まった。", ""}},
    {-1, {"（メニューボタンでキャンプメニューを開けます）", ""}},
};

// Floor 13, before the first arena fight.
constexpr StoryLine ArenaEntrance[] = {
    {9, {"ようこそ、最後のお客様。", "ここまで来たのはあなたたちが初めてよ。"}},
    {0, {"あなたがウルヴィンザ……！", ""}},
    {0, {"屋敷とみんなを返して！", ""}},
    {9,
     {"返してほしければ、私の闘技場で勝ち抜いてごらんなさい。", "私の可愛い子たちが、順番にお相手するわ。"}},
    {0, {"望むところだよ！", ""}},
    {9, {"ふふ……さあ、始めましょう。", ""}},
};

// Floor 13, before the last fight.
constexpr StoryLine LastBossSpeech[] = {
    {9, {"……まさか、私の子たちを全員退けるなんて。", ""}},
    {9, {"いいわ。このお茶会の主催者として、", "最後のおもてなしをしてあげる。"}},
    {9, {"あなたたちの力、全部いただくわよ。", ""}},
    {9, {"覚悟なさい！", ""}},
};

// Floor 13, after the last fight: the curse breaks; leads to the ending.
constexpr StoryLine LastBossDefeated[] = {
    {0, {"はぁ……はぁ……勝った……の？", ""}},
    {9, {"……私の負けね。", "こんなに楽しいお茶会は、久しぶりだったわ。"}},
    {0, {"どうして、こんなことをしたの？", ""}},
    {9, {"一人きりのお茶会に、飽きてしまったのよ。", "誰かに、ずっとそばにいてほしかった。"}},
    {9, {"……呪いはもう解けるわ。屋敷も地上に戻る。", ""}},
    {0, {"……今度は、ちゃんと招待状を書いてね。", "そうしたら、みんなで来てあげるから。"}},
    {9, {"……ふふ。考えておくわ。", ""}},
    {-1, {"迷宮が、光に包まれていく――。", ""}},
};

// Floor 24, the hidden dungeon's mistress; its end starts her fight.
constexpr StoryLine HiddenBossMeeting[] = {
    {10, {"あら、こんな奥まで迷い込むなんて。", "珍しいお客さんね。"}},
    {0, {"あなたは……？　ウルヴィンザとは違う……。", ""}},
    {10, {"あの子は私の弟子よ。", "お茶会の真似事を教えたのは、この私。"}},
    {0, {"それじゃあ、全部の始まりは……！", ""}},
    {10, {"退屈だったのよ。", "この深い深い底で、何百年もね。"}},
    {10, {"だから少しだけ、遊んでくれないかしら？", "あなたたちが勝ったら、この迷宮ごと眠りにつくわ。"}},
    {0, {"……本当に？", ""}},
    {10, {"ええ、約束する。", "でも、負けたらずっとここでお茶会よ。"}},
    {0, {"負けないよ。みんなと一緒なら。", ""}},
    {10, {"ふふ、いい返事。", ""}},
    {0, {"行くよ、みんな！", ""}},
    {10, {"さあ、踊りましょう！", ""}},
};

// Floor 24, after her fight; page 5 fades out, and the ending follows.
constexpr StoryLine HiddenBossDefeated[] = {
    {0, {"やった……！", ""}},           {10, {"……ああ、楽しかった。", "こんなに笑ったのは、いつ以来かしら。"}},
    {0, {"約束、守ってくれる？", ""}}, {10, {"もちろん。おやすみなさい、小さなお客さんたち。", ""}},
    {0, {"……おやすみなさい。", ""}},   {-1, {"深い迷宮が、静かに眠りについていく。", ""}},
    {-1, {"そして――。", ""}},
};

// The hot spring, with character 4; from page 5 the bath.
constexpr StoryLine HotSpring[] = {
    {4, {"トヴェナ、この先から湯気が出ています。", "どうやら温泉が湧いているようです。"}},
    {0, {"温泉！？　迷宮の中に！？", ""}},
    {4, {"地熱の流れを調べましたが、危険はありません。", ""}},
    {0, {"じゃあ……ちょっとだけ入っていこうか！", ""}},
    {4, {"……ええ。少し休むのも、作戦のうちです。", ""}},
    {0, {"はぁ～……生き返る～……。", ""}},
    {4, {"……こういうのも、悪くありませんね。", ""}},
    {0, {"イヴォルナ、顔が赤いよ？", ""}},
    {4, {"お湯のせいです。", "……たぶん。"}},
    {0, {"ふふっ。", "みんなを見つけたら、また来ようね。"}},
    {4, {"そうですね。次は、全員で。", ""}},
    {0, {"よーし、元気出てきた！", ""}},
    {4, {"では、そろそろ行きましょうか。", ""}},
};

// After the boss of floor 2: the witch and her four servants; the first servant is freed.
constexpr StoryLine AfterFloor2Boss[] = {
    {9, {"……あら、一人目がやられたのね。", ""}},
    {9, {"面白いお客さんだこと。", ""}},
    {9, {"みんな、集まりなさい。", ""}},
    {9, {"紹介するわ。私の可愛い子たちよ。", ""}},
    {9, {"……いいえ、一人欠けているわね。", "負けた子は、もう私の言うことを聞かない。"}},
    {9, {"呪いが解けて、あるべき場所へ帰っていったわ。", ""}},
    {9, {"……いいわ。次はもっと楽しませてあげる。", ""}},
    {-1, {"……", ""}},
};

constexpr StoryLine AfterFloor4Boss[] = {
    {9, {"二人目も……。", ""}},
    {9, {"あの子まで、帰ってしまったのね。", ""}},
    {9, {"……寂しくなるわ。", ""}},
    {9, {"でも、お茶会はまだ終わらない。", ""}},
    {9, {"……", ""}},
};

constexpr StoryLine AfterFloor6Boss[] = {
    {9, {"三人目。", ""}},
    {9, {"あの子は最後まで私をかばっていたのに。", ""}},
    {9, {"……呪いが解けて、笑っていたわね。", ""}},
    {9, {"ふふ、羨ましいこと。", ""}},
    {9, {"私の力も、少しだけ分けてあげる。", "もう誰も、この先へは通さない。"}},
    {9, {"……", ""}},
};

constexpr StoryLine AfterFloor9Boss[] = {
    {9, {"……とうとう、私ひとりになったのね。", ""}},
    {9, {"最後の子も、あなたたちを恨んではいなかった。", ""}},
    {9, {"どうしてかしら。", "みんな、あの子たちと一緒にいると楽しそうだった。"}},
    {9, {"……。", ""}},
    {9, {"いいわ。最後まで付き合ってあげる。", ""}},
    {9, {"……", ""}},
};

constexpr StoryLine AfterFloor11Boss[] = {
    {9, {"来なさい、最下層へ。", ""}},
    {9, {"闘技場で待っているわ。", ""}},
    {9, {"最高のおもてなしを用意して。", "私の全部をかけて、あなたたちを迎えてあげる。", "", ""}},
    {9, {"……楽しみにしているわよ。", ""}},
    {9, {"……", ""}},
};

}  // namespace

void BuildStoryScripts() {
  WriteScript(0, Introduction);
  WriteScript(2, ArenaEntrance);
  WriteScript(3, LastBossSpeech);
  WriteScript(4, LastBossDefeated);
  WriteScript(5, HiddenBossMeeting);
  WriteScript(6, HiddenBossDefeated);
  WriteScript(7, HotSpring);
  WriteScript(10, AfterFloor2Boss);
  WriteScript(11, AfterFloor4Boss);
  WriteScript(12, AfterFloor6Boss);
  WriteScript(13, AfterFloor9Boss);
  WriteScript(14, AfterFloor11Boss);
}
