// The twelve manual pages the title and the camp menu show: how to play the demo, in the
// game's own language, with small drawings where a picture says it quicker than words.
#include "core/manual_pages.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "canvas.h"
#include "core/button_facts.h"
#include "data_set.h"
#include "figures.h"
#include "page_text.h"

namespace demo {

namespace {

// Shown centred on the screen, a page must keep clear of the page number and arrows the
// viewer draws from y 20 in its 40-pixel outlined font.
constexpr int PageWidth = 1100, PageHeight = 584;
// Margin is the left text edge and, by default, the right one too: Body() and the default right_
// both use it, so a page's text runs from x 56 to x 1044.
constexpr int Margin = 56;
// The inner frame sits 16 px inside each edge. HeadingRule is the top of the 3-pixel accent line
// under the heading, so body text may start at y 95.
constexpr int InnerFrame = 16, HeadingRule = 92;
constexpr Rgba Paper{248, 243, 230, 255};
constexpr Rgba Ink{58, 40, 28, 255};
constexpr Rgba Accent{150, 62, 40, 255};
constexpr Rgba Rule{190, 165, 130, 255};
constexpr Rgba KeyFace{252, 250, 244, 255};

// One set of fonts serves every page. Page holds a reference to it, so the Fonts must outlive each
// Page built from them.
struct Fonts {
  PageFont title{40};
  PageFont body{25};
  PageFont small{21};
  PageFont key{22};
};

// The game's own facts of its buttons (core/button_facts.h): the symbol its screens show,
// the key and the pad button a player starts with. Every key the manual names comes from
// them, so the manual cannot name a key that does something else.
std::string Symbol(LogicalButton b) { return ButtonLabels[static_cast<std::size_t>(b)]; }
std::string KeyOf(LogicalButton b) { return std::string(DefaultKeyName(b)); }
// The symbol with its key, as the prose names a button: "×（X）".
std::string Named(LogicalButton b) { return Symbol(b) + "（" + KeyOf(b) + "）"; }

// Each decimal digit of n is looked up in the table by d - '0'; for example, 12 becomes "１２". The
// table covers digits only, so n is expected not to be negative.
std::string FullWidthNumber(int n) {
  static constexpr std::array<const char*, 10> Digits{"０", "１", "２", "３", "４",
                                                      "５", "６", "７", "８", "９"};
  std::string out;
  for (const char d : std::to_string(n)) out += Digits[static_cast<std::size_t>(d - '0')];
  return out;
}
// Gives the game's default pad number in full-width digits: a pad button 3 reads "ボタン３".
std::string PadButtonOf(LogicalButton b) { return "ボタン" + FullWidthNumber(DefaultPadButton(b)); }

class Page {
 public:
  // The steps run in this order. First the frames, then the heading while the text area is only
  // the band above the rule, then the rule, and last the body area. Text drawn later is then held
  // to the body, and the heading is held only to its band.
  Page(const Fonts& fonts, const std::string& heading) : f_(fonts), c_(PageWidth, PageHeight, Paper) {
    c_.FrameRect(8, 8, PageWidth - 16, PageHeight - 16, Rule, 3);
    c_.FrameRect(InnerFrame, InnerFrame, PageWidth - 2 * InnerFrame, PageHeight - 2 * InnerFrame, Rule, 1);
    // The heading band runs from the inner frame at y 16 down to the rule at 92, 76 px tall.
    c_.SetTextArea(PixelBox{Margin, InnerFrame, PageWidth - 2 * Margin, HeadingRule - InnerFrame});
    f_.title.Draw(c_, Margin, 40, heading, Accent);
    c_.FillRect(Margin, HeadingRule, PageWidth - 2 * Margin, 3, Accent);
    c_.SetTextArea(Body());
  }

  Canvas& canvas() { return c_; }
  int y() const { return y_; }
  void Skip(int pixels) { y_ += pixels; }
  // Text to the left of a drawing keeps out of its way.
  void SetRight(int x) {
    // Moving the right edge narrows the wrap width of every later Para, Row and Note. It also
    // resets the text area, so ink that passes the new edge is noted by PageFont::Draw.
    right_ = x;
    c_.SetTextArea(Body());
  }

  // A paragraph, wrapped at the right edge.
  void Para(const std::string& text, int indent = 0, Rgba colour = Ink) {
    // The indent moves only the left edge; the wrap width is what is left up to right_.
    const int left = Margin + indent;
    for (const std::string& line : Wrap(text, f_.body, right_ - left)) {
      f_.body.Draw(c_, left, y_, line, colour);
      // Each line takes 36 px and each paragraph 8 px more. An empty text wraps to no lines, so it
      // only adds the 8.
      y_ += 36;
    }
    y_ += 8;
  }
  void Bullet(const std::string& text) {
    // The dot sits 13 px below the line's top, inside the 26-pixel indent the text keeps.
    c_.Disc(static_cast<float>(Margin + 8), static_cast<float>(y_ + 13), 4.5f, Accent);
    Para(text, 26);
  }
  // A row of a two-column table: a label in the accent colour, then its meaning.
  void Row(const std::string& label, const std::string& text, int column = 230) {
    // The label is drawn on one line, unwrapped; only the meaning wraps, from `column` to right_.
    f_.body.Draw(c_, Margin + 10, y_, label, Accent);
    const int left = Margin + column;
    for (const std::string& line : Wrap(text, f_.body, right_ - left)) {
      f_.body.Draw(c_, left, y_, line, Ink);
      y_ += 36;
    }
    // A 1-pixel rule goes under the row's last line, 4 px above where the next row starts.
    c_.FillRect(Margin, y_ - 4, right_ - Margin, 1, Rule);
    y_ += 6;
  }
  // Notes use the smaller font in lighter ink on 30-pixel lines, with no gap after them.
  void Note(const std::string& text) {
    for (const std::string& line : Wrap(text, f_.small, right_ - Margin)) {
      f_.small.Draw(c_, Margin, y_, line, Shade(Ink, 1.4f));
      y_ += 30;
    }
  }

  // A row of the key table: the buttons' keys as caps, the game's symbols for them (where
  // they differ from the caps), and their use.
  void KeyRow(std::initializer_list<LogicalButton> buttons, const std::string& use) {
    // Caps go left to right, each followed by an 8-pixel gap. Their widths follow their labels, so
    // a longer key name pushes the next cap right.
    int x = Margin + 4;
    std::string symbols;
    for (const LogicalButton b : buttons) {
      x += Key(x, y_ - 6, KeyOf(b)) + 8;
      // A button whose symbol is its key shows only its cap. The symbol column gets only the
      // symbols that differ, joined by spaces.
      if (Symbol(b) == KeyOf(b)) continue;
      if (!symbols.empty()) symbols += ' ';
      symbols += Symbol(b);
    }
    // Fixed columns are used: symbols at 190 and uses at 310, whatever the caps' width. Each row
    // takes 50 px.
    f_.body.Draw(c_, Margin + 190, y_, symbols, Accent);
    f_.body.Draw(c_, Margin + 310, y_, use, Ink);
    y_ += 50;
  }

  // A key cap with its label, left edge at x; returns its width.
  int Key(int x, int y, const std::string& label) {
    // A cap is at least 44 px wide, or else the label's width plus 10 px on each side. It is 38 px
    // tall over a shadow set 2 px right and 3 px down.
    const int w = std::max(44, f_.key.Width(label) + 20);
    c_.FillRect(x + 2, y + 3, w, 38, Shade(Rule, 0.8f));
    c_.FillRect(x, y, w, 38, KeyFace);
    c_.FrameRect(x, y, w, 38, Shade(Ink, 1.2f), 2);
    f_.key.DrawCentred(c_, x + w / 2, y + 8, label, Ink);
    return w;
  }

 private:
  // WrapText breaks by character and keeps the Japanese rules of what may start or end a line.
  static std::vector<std::string> Wrap(const std::string& text, const PageFont& font, int width) {
    return WrapText(text, font, width);
  }

  // Below the heading's rule, between the margins, down to the inner frame.
  PixelBox Body() const {
    // The body box starts just below the 3-pixel rule and ends at the inner frame: 584 - 16 - 95 =
    // 473 px tall.
    const int top = HeadingRule + 3;
    return {Margin, top, right_ - Margin, PageHeight - InnerFrame - top};
  }

  const Fonts& f_;
  Canvas c_;
  // The first line starts at y 118, a little below the heading's rule.
  int y_ = 118;
  int right_ = PageWidth - Margin;
};

// ---- drawings ----

void Crystal(Canvas& c, float cx, float cy) {
  // A glow first, then the diamond, then a lighter upper-right facet and a darker lower-left facet
  // over it, a shadow under it, and six sparkles. Their heights (k * 37) % 90 give 0, 37, 74, 21,
  // 58, 5, scattering them.
  c.RadialGlow(cx, cy, 120, Rgba{120, 200, 255, 150});
  c.Polygon({cx, cy - 90, cx + 42, cy, cx, cy + 90, cx - 42, cy}, Rgba{90, 170, 240, 255});
  c.Polygon({cx, cy - 90, cx + 42, cy, cx, cy}, Rgba{170, 225, 255, 255});
  c.Polygon({cx, cy, cx - 42, cy, cx, cy + 90}, Rgba{50, 110, 190, 255});
  c.Ellipse(cx, cy + 110, 70, 14, Rgba{70, 60, 90, 120});
  for (int k = 0; k < 6; ++k)
    c.Star(cx - 70 + 28.0f * static_cast<float>(k), cy - 60 + static_cast<float>((k * 37) % 90), 7, 2.5f, 4,
           Rgba{255, 255, 210, 230});
}

// The battle's command cross around the member's face.
void CommandCross(Canvas& c, const PageFont& font, int cx, int cy) {
  // A panel 380 by 220 centred on (cx, cy), with a 3-pixel white frame.
  c.FillRect(cx - 190, cy - 110, 380, 220, Rgba{40, 50, 90, 235});
  c.FrameRect(cx - 190, cy - 110, 380, 220, White, 3);
  // The panel becomes the text area for the four labels below, so they are held to it rather than
  // to the page body.
  const TextAreaScope labels(c, {cx - 190, cy - 110, 380, 220});
  c.Disc(static_cast<float>(cx), static_cast<float>(cy), 30, Rgba{230, 140, 90, 255});
  c.Ring(static_cast<float>(cx), static_cast<float>(cy), 30, 3, White);
  const struct {
    int dx, dy;
    const char* word;
  } words[] = {{0, -78, "攻撃"}, {120, -12, "防御"}, {0, 56, "アイテム"}, {-120, -12, "スペル"}};
  for (const auto& w : words) font.DrawCentred(c, cx + w.dx, cy + w.dy, w.word, White);
  // A small triangle to the left of the top word marks it as the chosen command.
  c.Polygon({static_cast<float>(cx - 70), static_cast<float>(cy - 74), static_cast<float>(cx - 48),
             static_cast<float>(cy - 64), static_cast<float>(cx - 70), static_cast<float>(cy - 54)},
            Rgba{255, 240, 120, 255});
}

void EscapeBar(Canvas& c, const PageFont& font, int x, int y) {
  c.FillRect(x, y, 252, 32, Rgba{30, 30, 40, 255});
  c.FrameRect(x, y, 252, 32, White, 2);
  // The red fill covers 176 of the 244 inner pixels.
  c.FillRect(x + 4, y + 4, 176, 24, Rgba{220, 30, 30, 230});  // filled past its word
  const TextAreaScope labels(c, {x, y, 252, 32});
  // x + 126 is the middle of the 252-pixel bar.
  font.DrawCentred(c, x + 126, y + 5, "ESCAPE!!", White);
}

// Turn gauges of three members, filling at their own speeds; the full one gets its menu.
void TurnGauges(Canvas& c, const PageFont& font, int x, int y) {
  // 236 is the whole inside of a 240-pixel gauge less its 2-pixel frames. So only the first gauge
  // is full; the other two are partly filled.
  const std::array<int, 3> filled{236, 120, 64};
  const std::array<const char*, 3> names{"Ａ", "Ｂ", "Ｃ"};
  const TextAreaScope labels(c, {x, y, 280, 56 * 3});
  for (int k = 0; k < 3; ++k) {
    const int top = y + 56 * k;
    font.Draw(c, x, top + 4, names[static_cast<std::size_t>(k)], Ink);
    c.FillRect(x + 40, top + 6, 240, 22, Rgba{30, 30, 40, 255});
    // A full gauge is drawn in gold and the others in blue.
    const bool full = filled[static_cast<std::size_t>(k)] >= 236;
    c.VerticalGradient(x + 42, top + 8, filled[static_cast<std::size_t>(k)], 18,
                       full ? Rgba{255, 230, 80, 255} : Rgba{80, 160, 255, 255},
                       full ? Rgba{220, 120, 20, 255} : Rgba{20, 60, 160, 255});
    c.FrameRect(x + 40, top + 6, 240, 22, White, 2);
  }
}

void MiniMap(Canvas& c, int x, int y) {
  // An 8 by 8 grid of 24-pixel cells, 4 px inside the black square. Column 3, row 4 and a
  // lower-right block are lit.
  c.FillRect(x, y, 200, 200, Black);
  for (int j = 0; j < 8; ++j)
    for (int i = 0; i < 8; ++i)
      if ((i == 3 || j == 4 || (i > 4 && j > 5)) && !(i < 2 && j < 2))
        c.FillRect(x + 4 + i * 24, y + 4 + j * 24, 24, 24, Rgba{110, 140, 110, 255});
  // A near-black square hides the top-left corner of the grid.
  c.FillRect(x + 4, y + 4, 60, 60, Rgba{12, 12, 12, 255});
  // The dot is at (100, 112), which lands in column 4 of the lit row 4.
  c.Disc(static_cast<float>(x + 100), static_cast<float>(y + 112), 4, Rgba{255, 255, 5, 255});
  c.FrameRect(x - 1, y - 1, 202, 202, White, 1);
}

// ---- the pages ----

void Cover(Page& p, const Fonts& f) {
  Canvas& c = p.canvas();
  p.Para(
      "館の地下に広がる迷宮を、９人の仲間から選んだ最大４人のパーティで探索するロールプレイングゲームです。"
      "１４のフロアとその先に隠されたダンジョンが待っています。");
  p.Para("この説明書では、デモデータで遊ぶための操作とゲームの仕組みを紹介します。");
  p.Skip(6);
  const std::array<const char*, 12> contents{"1 はじめに",      "2 キーボード",        "3 パッドと設定",
                                             "4 タイトル画面",  "5 フィールド",        "6 セーブ",
                                             "7 仲間",          "8 バトルの流れ",      "9 コマンド",
                                             "10 逃げる・勝敗", "11 キャンプメニュー", "12 オプション"};
  const int top = p.y();
  for (std::size_t i = 0; i < contents.size(); ++i) {
    // The contents run down two columns of six entries each. Entry i = 7 goes to column 1, row 1,
    // at x 506.
    const int col = static_cast<int>(i) / 6, row = static_cast<int>(i) % 6;
    f.body.Draw(c, Margin + 30 + col * 420, top + row * 38, contents[i], Ink);
  }
  // Skips the six 38-pixel rows of the table, plus a gap.
  p.Skip(6 * 38 + 10);
  p.Note("← → でページをめくり、" + Named(ButtonCancel) + "で閉じます。");
  // the nine who may join, standing along the foot of the page
  for (int who = 0; who < 9; ++who) {
    // Each figure is drawn into its own 48 by 84 canvas and then blended onto the page pixel by
    // pixel, so its clear pixels leave the paper showing.
    Canvas figure(48, 84);
    DrawCharacter(figure, who, 0, 0);
    // Nine figures 48 px wide from x 600 end at 1032, inside the right margin. Each stands 110 px
    // above the page's foot.
    const int left = 600 + who * 48;
    for (int y = 0; y < 84; ++y)
      for (int x = 0; x < 48; ++x) c.Blend(left + x, PageHeight - 110 + y, figure.Get(x, y));
  }
}

// Every key shown comes through KeyRow and KeyOf, so the table follows the game's default keys.
void KeyboardPage(Page& p, const Fonts&) {
  p.KeyRow({ButtonUp, ButtonDown, ButtonLeft, ButtonRight}, "歩く・カーソルを動かす");
  p.KeyRow({ButtonDecide}, "決定・話す（お店も）・調べる・宝箱を開ける");
  p.KeyRow({ButtonCancel}, "キャンセル・戻る");
  p.KeyRow({ButtonShop}, "次の仲間へ（バトルのコマンド・お店の差額購入）");
  p.KeyRow({ButtonMenu}, "キャンプメニューを開く・閉じる");
  p.KeyRow({ButtonL, ButtonR}, "前・次の仲間やタブ（バトルで同時押しは逃げる）");
  p.KeyRow({ButtonStart}, "ステータスを開く");
  p.KeyRow({ButtonSelect}, "押している間、フロア全体の地図を見る");
  p.Note("画面に出る○×□△ＬＲ・START・SELECTは、上の表のキーを表しています。");
}

void PadPage(Page& p, const Fonts&) {
  p.Para(
      "ゲームパッドは３台まで使えます。スティックで歩き、ボタンは次のとおりです（ボタン番号は０から数えます）"
      "。");
  // The pad table uses a 200-pixel label column. The label is the game's symbol and its use, and
  // the meaning is the pad number.
  p.Row(Symbol(ButtonDecide) + " 決定", PadButtonOf(ButtonDecide), 200);
  p.Row(Symbol(ButtonCancel) + " キャンセル", PadButtonOf(ButtonCancel), 200);
  p.Row(Symbol(ButtonShop) + " 次の仲間", PadButtonOf(ButtonShop) + "（ボタン設定の画面では「ショップ」）",
        200);
  p.Row(Symbol(ButtonMenu) + " メニュー", PadButtonOf(ButtonMenu), 200);
  p.Row(Symbol(ButtonL) + " " + Symbol(ButtonR), PadButtonOf(ButtonL) + "・" + PadButtonOf(ButtonR), 200);
  p.Row(Symbol(ButtonStart) + " " + Symbol(ButtonSelect),
        PadButtonOf(ButtonStart) + "・" + PadButtonOf(ButtonSelect), 200);
  p.Skip(4);
  p.Para(
      "割り当てはタイトル画面の「OPTIONS」→「BUTTONS」→「PAD」か「KEYBOARD」で変えます。表示に合わせてボタ"
      "ンを順に押し、ESCで中止、BackSpaceで一つ前に戻ります。");
}

void TitlePage(Page& p, const Fonts&) {
  p.Para("始めの演出は○か×で先に進めます。メニューは↑↓で選び、○で決定します。");
  p.Row("NEW GAME",
        "６つのスロットから一つを選んで、最初から始めます。使用中のスロットは二度確認してから上書きします。");
  p.Row("LOAD", "スロットを選んで、最後にセーブした場所から続けます。");
  p.Row("OPTIONS", "音量（VOLUME）、ボタン設定（BUTTONS）、画面（SCREEN）。");
  p.Row("MANUAL", "この説明書です。");
  p.Row("TROPHIES", "１０個のトロフィー。達成したものは○で特典画像が見られます。");
  p.Row("QUIT", "ゲームを終了します。");
  p.Note("画面モードを切り替えるとゲームは自動的に終了します。もう一度起動してください。");
}

void FieldPage(Page& p, const Fonts&) {
  // The text stops at x 794, leaving room for the 200-pixel map drawn from x 834.
  p.SetRight(PageWidth - Margin - 250);
  MiniMap(p.canvas(), PageWidth - Margin - 210, 130);
  p.Bullet("矢印キーで歩きます。人や妖精の前で○を押すと話せます。宝箱も○で開けます。");
  p.Bullet("床の光る出口に乗ると、次のフロアや前のフロアへ移ります。右上にフロアの番号が出ます。");
  p.Bullet("左上の小さな地図には、通った場所だけが映ります。" + Named(ButtonSelect) +
           "を押している間は、フロア全体の地図が出ます。");
  p.Bullet("溶岩や毒の沼の上を歩くと、仲間のＨＰが減ります。");
  p.Bullet("お店は、妖精に" + Symbol(ButtonDecide) + "で話しかけると開きます。「差額購入」では、" +
           Named(ButtonShop) + "で次の仲間に切り替えます。");
}

void SavePage(Page& p, const Fonts&) {
  // The crystal is centred at x 914, and its 120-pixel glow reaches back to the text edge at 794.
  p.SetRight(PageWidth - Margin - 280);
  Crystal(p.canvas(), PageWidth - Margin - 130, 300);
  p.Para("セーブはフロアにある光るクリスタルで行います。");
  p.Bullet("クリスタルの上に乗ると、仲間全員のＨＰとＳＰが回復し、毒が治ります。");
  p.Bullet(
      "同時に、遊んでいるスロットに記録されます。もう一度セーブするには、一度降りてから乗り直してください。");
  p.Bullet("ゲームを終了しても自動ではセーブされません。やめる前にクリスタルへ！");
  p.Bullet("全滅すると、最後にセーブしたフロアに戻ります。");
}

void PartyPage(Page& p, const Fonts&) {
  p.Para("最初のフロア（拠点）には、まだ仲間になっていないキャラクターが立っています。");
  p.Bullet("前に立って○を押すと話ができます。問いかけに「はい」と答えると、パーティに加わります。");
  p.Bullet("パーティはリーダーを入れて最大４人です。満員のときは「はい」と答えても加われません。");
  p.Bullet("話しかけると、会話の上の枠に顔・名前・ＨＰ・ＳＰ・攻撃力などが表示されます。");
  p.Bullet("一人だけ、ある条件を満たすまで仲間にならないキャラクターがいます。");
}

void BattleFlowPage(Page& p, const Fonts& f) {
  // Text stops at x 724; the gauges run from 750 to 1030.
  p.SetRight(PageWidth - Margin - 320);
  TurnGauges(p.canvas(), f.body, PageWidth - Margin - 290, 140);
  p.Para("フィールドを歩き回る敵のシンボルに触れるとバトルが始まります。近づくと追いかけてくる敵もいます。");
  p.Bullet("敵も味方も、素早さに応じてゲージがたまります。");
  p.Bullet("ゲージが満タンになった仲間には、コマンドが開きます。敵はゲージがたまるとすぐに行動します。");
  p.Bullet(
      "コマンドを選んでいる間も時間は流れます（オプションの「バトルウェイト」をウェイトにすると、スペルやアイ"
      "テ"
      "ムを選ぶ間は止まります）。");
  p.Bullet(Named(ButtonShop) + "で、次に行動できる仲間へコマンドを回せます。");
}

void CommandPage(Page& p, const Fonts& f) {
  // Text stops at x 624; the cross panel spans 654 to 1034 around its centre at 844.
  p.SetRight(PageWidth - Margin - 420);
  CommandCross(p.canvas(), f.body, PageWidth - Margin - 200, 250);
  p.Para("矢印キーでコマンドを選び、○で決定します。");
  p.Row("攻撃", "敵を一体選んで攻撃", 120);
  p.Row("防御", "次のターンまで身を守る（召喚を使う仲間もいます）", 120);
  p.Row("アイテム", "種類ごとのタブから選んで使う", 120);
  p.Row("スペル", "ＳＰを使う技・魔法。足りないものは赤く表示", 120);
  p.Para("相手や味方を矢印キーで選び、○で実行、×で一つ戻ります。");
}

void EscapePage(Page& p, const Fonts& f) {
  // Text stops at x 754; the bar spans 782 to 1034.
  p.SetRight(PageWidth - Margin - 290);
  EscapeBar(p.canvas(), f.small, PageWidth - Margin - 262, 140);
  p.Bullet(Symbol(ButtonL) + "と" + Symbol(ButtonR) + "（" + KeyOf(ButtonL) + "キーと" + KeyOf(ButtonR) +
           "キー）を同時に押し続けると、仲間が逃げる構えになり「ESCAPE!!"
           "」のゲージがたまります。満タンになれば逃げられます。");
  p.Bullet(
      "ゲージは、生きている仲間全員の時間のゲージが満タンのときにたまり、手を離すと減っていきます。ボスからは"
      "逃げられません。");
  p.Bullet("勝つと経験値とお金（シェガー）が手に入り、アイテムを落とす敵もいます。");
  p.Bullet("全滅すると全員が回復して最後にセーブしたフロアに戻りますが、所持金が半分になります。");
}

// The keys named here come from the game's button facts, through Named.
void CampPage(Page& p, const Fonts&) {
  p.Para("フィールドで" + Named(ButtonMenu) +
         "を押すとキャンプメニューが開きます。開いている間は時間が止まります。" + Named(ButtonStart) +
         "なら、すぐにステータスが開きます。");
  p.Row("スペル", "回復などの技をフィールドで使う（召喚を使う仲間は、□で召喚の一覧を見る）");
  p.Row("アイテム", "タブを選んで、アイテムを使う・捨てる");
  p.Row("装備", "武器・防具・靴を付け替える（付け替えられない仲間もいます）");
  p.Row("ステータス", "レベル・経験値・能力を見る");
  p.Row("オプション", "設定、ライブラリ、説明書、タイトルへ戻る、終了");
  p.Note("仲間やタブは← →で選び、○で決めた後はＬ Ｒで前・次に切り替えます。×で一つ戻ります。");
}

void OptionsPage(Page& p, const Fonts&) {
  // Every row of the camp menu's options, in its order; ↑↓ choose one, ← → change it.
  p.Row("バトルウェイト", "ウェイトにすると、スペルやアイテムを選ぶ間は時間が止まる", 250);
  p.Row("バトルカーソル", "記憶にすると、前に選んだコマンドに矢印が置かれる", 250);
  p.Row("ウインドウタイプ", "ウインドウの色を５種類から選ぶ", 250);
  p.Row("ＢＧＭ・サウンド", "音楽と効果音の音量", 250);
  p.Row("マップ表示", "左上の地図をオン・半透明・オフにする", 250);
  p.Row("難易度変更", "イージーにする（ノーマルには戻せません）", 250);
  p.Row("ライブラリ", "ゲームレコード・モンスター図鑑・アイテム図鑑", 250);
  p.Row("説明書を見る", "この説明書", 250);
  p.Row("タイトルに戻る", "セーブせずにタイトル画面へ戻る", 250);
  p.Row("ゲームを終了する", "セーブせずにゲームを終える", 250);
}

using PageDrawing = void (*)(Page&, const Fonts&);

// A page's heading, and the function that draws its body on the Page built with that heading.
struct PageSpec {
  const char* heading;
  PageDrawing draw;
};

// The order here gives the file numbers. Index 0, the cover, is saved as 00.png and the options
// page as 11.png.
constexpr std::array<PageSpec, 12> Pages{{
    {"はじめに", Cover},
    {"キーボードの操作", KeyboardPage},
    {"ゲームパッドとボタン設定", PadPage},
    {"タイトル画面", TitlePage},
    {"フィールド", FieldPage},
    {"セーブ", SavePage},
    {"仲間", PartyPage},
    {"バトルの流れ", BattleFlowPage},
    {"コマンド", CommandPage},
    {"逃げる・勝ち負け", EscapePage},
    {"キャンプメニュー", CampPage},
    {"オプション", OptionsPage},
}};
// Ties the count of this table to the count of pages the game's manual turns through.
static_assert(Pages.size() == ManualPageCount, "a page for every page the game's manual turns to");

}  // namespace

void AddManualPages(DataSet& set) {
  // One set of fonts serves all twelve pages. Only the body font's loading is checked, and all
  // four open the same face.
  const Fonts fonts;
  // Without the font the pages would be blank; the data checks report it instead.
  if (!fonts.body.Loaded()) return;
  for (std::size_t n = 0; n < Pages.size(); ++n) {
    // Each page gets a fresh canvas with its frame and heading already drawn. Then its drawing
    // function fills the body.
    Page page(fonts, Pages[n].heading);
    Pages[n].draw(page, fonts);
    // %02zu pads the index to two digits, so n = 3 is saved as img/manual/03.png.
    set.AddPng(Format("img/manual/%02zu.png", n), page.canvas());
  }
}

}  // namespace demo
