// Text labels of the effect numbers. Nothing in play reads them; they name the numbers
// for anyone inspecting the pool, and the five spare entries above 127 stay empty.
#include <cstring>

#include "core/loading_steps.h"
#include "world/effect_numbers.h"

// 133 rows of 256 bytes, zero-initialised. Only rows 0 to 127 ever receive a label.
std::array<std::array<char, 256>, EffectNameCount> EffectNameTable{};

namespace {

// Kept exactly as the game has always spelled them, stray comma of 52 included.
constexpr std::array<const char*, 128> EffectLabels = {
    "DamageNumberEffectNum", "SlashHitEffectNum", "PColEffectNum", "GardEffectNum",
    "GardSlashEffectNum", "PlayerDamageEffectNum", "PlayerDamageCenterEffectNum", "PlayerDamageAuraEffectNum",
    "PlayerDamageParticleEffectNum", "EsunaEffectNum", "HealEffectNum", "RayEffectNum",
    "Particle00EffectNum", "Particle01EffectNum", "Particle02EffectNum", "PoisonEffect",
    "MahiEffect", "SealEffect", "DownerEffectNum", "FireShotEffect",
    "ProminenceEffect", "ColdEffectNum", "ColdParticleEffect", "HealNumberEffectNum",
    "SealSpellEffectNum", "MissEffectNum", "GardSpellEffectNum", "SmokeEffectNum",
    "CookieEffect", "ExtraAttackEffect", "WindEffectNum", "SpeedUpEffect",
    "Particle03Effect", "EncountObjectEffectNum", "BattleStartEffectNum", "SavePointEffect",
    "SaveEffect", "VicKickUpEffectNum", "WarpEffectNum", "BrontavexEffectNum",
    "EbruneBlueParticle0EffectNum", "EbruneBlueParticle1EffectNum", "EbruneStarAttackEffect", "EbruneSwordCharaEffectNum",
    "DefUpDisEffectNum", "SpeedUpDisEffectNum", "EncountBossObjectEffect", "YariEffectNum",
    "DarkEffectNum", "DrevakAttackEffect", "DustEffectNum", "FireDamageEffectNum",
    "FairyEffectNum,", "Warp2EffectNum", "PartyCharaEffectNum", "GardCrashEffectNum",
    "ShadowEffectNum", "TitleEffectNum", "NimbrelAttackEffectNum", "NimbrelAttackHitEffectNum",
    "SleepingEffectNum", "Block0EffectNum", "Block1EffectNum", "WakeUpEffect",
    "DropShadowEffectNum", "Block2Effect", "PoisonSmokeEffectNum", "AxEffectNum",
    "BlindEffectNum", "PowerUpEffectNum", "PowerDownEffectNum", "HPDrainEffectNum",
    "SPDrainEffectNum", "SleepEffectNum", "DrevakAttack1Effect", "DrevakAttack2Effect",
    "ThunderEffect", "WhiteFlashEffectNum", "ConfSmokeEffectNum", "ConfEffectNum",
    "HpHalfEffectNum", "BlackWindEffectNum", "EncountBossGrayObjectEffect", "UlvoEffectnum",
    "UlvoStandEffectNum", "LavaEffectNum", "DefDownDisEffectNum", "PowerUpDisEffectNum",
    "PowerDonwDisEffectNum", "HealParticleEffectNum", "WhiteUpperEffectNum", "IvornaRainEffectNum",
    "ZobennaWordEffectNum", "ZobennaShadowEffectNum", "WhiteFadeEffectNum", "ZobennaExtraEffectNum",
    "SlowEffectNum", "ReviveEffectNum", "DeathEffect", "IlmedaAttackSpell0Num",
    "IlmedaAttackSpell1Num", "IlmedaAttackSpell2Num", "IlmedaSummonEffectNum", "SofigaEffect",
    "IlmeddaAttackEffectNum", "FlashEffectNum", "RejeneEffectNum", "ZelbashimaiEffectNum",
    "YormiEffectNum", "YormiFreezeEffect", "GavoliEffect", "MelodyEffect",
    "ホルテナ", "CapsulEffectNum", "ソルビ・ヘナム", "SakuraEffectNum",
    "BealEffectNum", "ザルキンルヴェッサ", "ゼフィナ", "ThirdEyeEffectNum",
    "GiantPunchEffectNum", "WendoloEffectNum", "FerzoShotEffectNum", "ヘリム毒ショット",
    "TobranelEffectNum", "YurbaskEffectNum", "TesvaliSummon", "GarmenaExtraBeforeEffectNum",
};

}  // namespace

// Clears every row first, then copies label n into row n. The labels follow the effect numbers'
// order, so row 5 names effect 5, the damage burst.
void InitEffectNameTable() {
  // The clearing guarantees each row ends in a zero byte. strncpy copies at most 255 bytes and
  // does not terminate a label that fills them, so the untouched last byte is what ends it.
  for (auto& label : EffectNameTable) label.fill(0);
  // The loop is bounded by the 128 labels, not by EffectNameCount, so rows 128 to 132 keep the
  // zeros from the clearing.
  for (std::size_t n = 0; n < EffectLabels.size(); ++n) {
    // Labels are copied byte for byte. Labels written in Japanese take several bytes per character
    // but still fit well within the 255-byte limit.
    std::strncpy(EffectNameTable[n].data(), EffectLabels[n], EffectNameTable[n].size() - 1);
  }
}
