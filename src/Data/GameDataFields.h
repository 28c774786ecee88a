/*
 * Holds the field lists as macros that take two other macros, S and M, and apply them to each row.
 * A user defines its own pair, expands a list and undefines the pair: the record classes get
 * members this way, the JSON code its writes and reads. A new row therefore reaches all of these
 * at once. The key is what a stored copy is matched by, so a changed key makes older copies miss
 * the field and leaves its default. Each row but the last needs its trailing backslash, and a //
 * comment inside a list would swallow the rows after it.
 */
#pragma once
#include "Data/GameDataTypes.h"

// The player record's fields, each declared once, in the order the proxy declares, loads and
// saves its properties. Everything else (the members, the cloud JSON keys, the proxy's getters
// and setters, load and save) is generated from these lists.
//
//   S(type, Name, "json key", default)   a scalar field
//   M(type, Name, "json key")            a map field, created empty and never replaced
//
// Some keys are historic and do not follow the field names (ActivityVersion is "ASV",
// ActivityPackMap "AAT", the activity uid maps "AITM"/"AIPM"/"AIBM"), which is why every key is
// spelled out.

#define GAME_DATA_FIELDS(S, M)                                              \
  S(float, OnlineTime, "OT", 0.0f)                                          \
  S(std::int32_t, VerifiedRewardedCount, "VRC", 0)                          \
  S(std::int32_t, MotivateLogLevelNextPoint, "MLLNP", 5)                    \
  S(bool, HasAfRevenue, "HAFR", false)                                      \
  S(std::int32_t, TopOnInterstitialCount, "TOIC", 0)                        \
  S(std::int32_t, TopOnRewardedVideoCount, "TORVC", 0)                      \
  S(float, TopOnAdRevenueTotal, "TOART", 0.0f)                              \
  S(NullableText, Nickname, "N", std::nullopt)                              \
  S(std::int32_t, NicknameChangeCount, "NCC", 0)                            \
  S(std::int64_t, ProtagonistHeadId, "PHI", 0)                              \
  S(std::int32_t, Exp, "E", 0)                                              \
  S(std::int32_t, Level, "L", 0)                                            \
  M(IntIntMap, UnlockedFeatureTutorialMap, "UFTM")                          \
  S(std::int32_t, Gold, "G", 0)                                             \
  S(std::int32_t, Diamond, "D", 0)                                          \
  S(std::int64_t, CurrentChapter, "CC", 0)                                  \
  S(std::int32_t, CurrentChapterWave, "CCW", 0)                             \
  S(std::int64_t, GainChapterBox, "GCB", 0)                                 \
  S(std::int32_t, GainChapterWaveBox, "GCWB", 0)                            \
  S(std::int32_t, EnterChapterCount, "ECC", 0)                              \
  S(std::int32_t, WinChapterCount, "WCC", 0)                                \
  S(std::int32_t, LostChapterCount, "LCC", 0)                               \
  M(LongIntMap, ChapterEnterCountMap, "CECM")                               \
  S(std::int32_t, GameSpeed, "GS", 0)                                       \
  S(bool, IsSpeedUpUnlock, "ISUU", false)                                   \
  S(std::int64_t, SelectedHeroId, "SHI", 0)                                 \
  S(std::int64_t, SelectedChapterId, "SCI", 0)                              \
  M(LongIntMap, UnlockedHeroLevelMap, "UHLM")                               \
  M(LongIntMap, UnlockedHeroShardMap, "UHSM")                               \
  S(std::int32_t, HeroUnlockCurrency, "HUC", 0)                             \
  S(std::int32_t, HeroLevelUpMedal, "HLUM", 0)                              \
  M(IntLongMap, PosEquippedMap, "PEM")                                      \
  M(IntIntMap, PosEquipLevelMap, "PELM")                                    \
  M(IntIntMap, PosEquipCurrencyMap, "PECM")                                 \
  M(LongIntMap, EquipCountMap, "ECM")                                       \
  S(std::int32_t, RareKeyNumber, "RKN", 0)                                  \
  S(Engine::DateTime, RareKeyAdTime, "RKAT", Engine::DateTime::MinValue())  \
  S(std::int32_t, EpicKeyNumber, "EKN", 0)                                  \
  S(Engine::DateTime, EpicKeyAdTime, "EKAT", Engine::DateTime::MinValue())  \
  S(std::int32_t, EpicKeySpecialCount, "EKSC", 0)                           \
  S(Engine::DateTime, ShopRefreshTime, "SRT", Engine::DateTime::MinValue()) \
  M(LongIntMap, PackageBuyCountMap, "PBCM")                                 \
  M(LongTimeMap, PackageBuyTimeMap, "PBTM")                                 \
  M(IntLongMap, DailyShopIndexPoolItemMap, "DSIPIM")                        \
  M(IntBoolMap, DailyShopIndexBoughtMap, "DSIBM")                           \
  S(Engine::DateTime, DiamondAdTime, "DAT", Engine::DateTime::MinValue())   \
  S(std::int32_t, DiamondAdCount, "DAC", 0)                                 \
  S(Engine::DateTime, GoldAdTime, "GAT", Engine::DateTime::MinValue())      \
  S(std::int32_t, GoldAdCount, "GAC", 0)                                    \
  S(float, GoldShopGoldCoefficient, "GSGC", 0.0f)                           \
  M(LongIntMap, ItemCountMap, "ICM")                                        \
  M(IntIntMap, BlessingCountMap, "BCM")                                     \
  M(IntTimeMap, Blessing, "B")                                              \
  S(bool, IsBlessingFree, "IBF", false)                                     \
  S(std::int32_t, TalentCount, "TC", 0)                                     \
  M(LongIntMap, TalentLevelMap, "TLM")                                      \
  S(float, BattlePassRewardGoldCoefficient, "BPRGC", 0.0f)                  \
  S(float, BattlePassTaskGoldCoefficient, "BPTGC", 0.0f)                    \
  M(LongIntMap, BattlePassPeriodExpMap, "BPPEM")                            \
  M(LongIntMap, BattlePassPeriodVipMap, "BPPVM")                            \
  M(LongIntArrayMap, BattlePassPeriodBuyVipMap, "BPPBVM")                   \
  M(LongIntArrayMap, BattlePassPeriodRewardMap, "BPPRM")                    \
  S(Engine::DateTime, BattlePassDailyRefreshTime, "BPDRT", Engine::DateTime::MinValue()) \
  S(bool, BattlePassDailyBoxClaim, "BPDBC", false)                          \
  M(LongIntArrayMap, BattlePassPeriodTaskMap, "BPPTM")                      \
  M(IntLongArrayMap, BattlePassTaskDetailMap, "BPTDM")                      \
  S(std::int32_t, SpecialTutorialStep, "STS", 0)                            \
  M(LongTimeMap, PackageAutoShowTimeMap, "PASTM")                           \
  M(LongIntMap, PackageAutoShowDailyCountMap, "PASDCM")                     \
  M(LongTimeMap, HeroIdLevelUpPackageShowTimeMap, "HILUPSTM")               \
  M(LongTimeMap, HeroIdUnlockPackageShowTimeMap, "HIUPSTM")                 \
  M(LongTimeMap, HeroIdUnlockPackageLimitedShowTimeMap, "HIUPLSTM")         \
  S(std::int32_t, ActivityVersion, "ASV", 0)                                \
  S(Engine::DateTime, ActivityStartTime, "AST", Engine::DateTime::MinValue()) \
  M(LongLongArrayMap, ActivityTaskDetailMap, "ATDM")                        \
  M(LongIntMap, ActivityPackMap, "AAT")                                     \
  M(LongBoolMap, ActivityBoxMap, "ABM")                                     \
  M(LongIntMap, ActivityIdVersionMap, "AIVM")                               \
  M(LongTimeMap, ActivityIdStartTimeMap, "AISTM")                           \
  M(LongTimeMap, ActivityIdEndTimeMap, "AIETM")                             \
  M(LongLongArrayMap, ActivityTaskUidMap, "AITM")                           \
  M(LongLongArrayMap, ActivityPackUidMap, "AIPM")                           \
  M(LongLongArrayMap, ActivityBoxUidMap, "AIBM")                            \
  S(Engine::DateTime, MidTutorialShowTime, "MTST", Engine::DateTime::MinValue()) \
  M(LongIntMap, InvitationCodeCountMap, "ICCM")                             \
  M(LongTimeArrayMap, LimitedActivityMatchTimeMap, "LAMTM")                 \
  M(LongLongArrayMap, LimitedActivityPlayerMap, "LAPM")

// These rows become members of BaseData, the base of GameData, and share one JSON object with the
// rows above. Their keys start with an underscore, which keeps them apart from the game keys; a
// key used twice would make the later write replace the earlier. Names must differ across the
// lists too, or the GameData member would hide this one. For example, the IsMusic row expands to
// "bool IsMusic = true;" in the class and to WriteMember(doc, "_IM", data.IsMusic) in the writer.
// A copy without "_IM" thus reads as music on.
#define BASE_DATA_FIELDS(S, M)                                                  \
  S(bool, IsInit, "_II", false)                                                 \
  S(std::int32_t, DataVersion, "_DV", 0)                                        \
  S(std::int32_t, SaveCount, "_SC", 0)                                          \
  S(bool, IsMusic, "_IM", true)                                                 \
  S(float, MusicVolume, "_MV", 1.0f)                                            \
  S(bool, IsSound, "_IS", true)                                                 \
  S(float, SoundVolume, "_SV", 1.0f)                                            \
  S(bool, IsVibration, "_IV", true)                                             \
  S(std::int32_t, InterstitialCount, "_IC", 0)                                  \
  S(std::int32_t, RewardedVideoCount, "_RVC", 0)                                \
  S(Engine::DateTime, FirstOpenDate, "_FOD", Engine::DateTime::MinValue())      \
  S(Engine::DateTime, LastPauseTime, "_LPT", Engine::DateTime::MinValue())      \
  S(Engine::DateTime, LastAccessedDate, "_LAD", Engine::DateTime::MinValue())   \
  S(std::int32_t, CurrentSessionCount, "_CSC", 0)                               \
  M(TextIntMap, CurrentSessionOfDay, "_CSOD")                                   \
  S(float, AdRevenueTotal, "_ART", 0.0f)                                        \
  S(bool, IsUserAdFreeForever, "_IUAFF", false)                                 \
  S(bool, IsUserAdFreeSubscription, "_IUAFS", false)                            \
  S(bool, IsMediaSourceAdFree, "_IMSAF", false)                                 \
  S(std::int32_t, PurchaseCount, "_PC", 0)                                      \
  S(Engine::DateTime, PrevPurchaseTime, "_PPT", Engine::DateTime::MinValue())

// Fields kept only in memory and in the cloud copy: no proxy property, no preference entry.
#define BASE_DATA_CLOUD_ONLY_FIELDS(S) \
  S(Engine::DateTime, _couldSaveTime, "_CST", Engine::DateTime::MinValue())

// Every field with a proxy property, in declaration order.
#define RECORD_PROXY_FIELDS(S, M) GAME_DATA_FIELDS(S, M) BASE_DATA_FIELDS(S, M)
