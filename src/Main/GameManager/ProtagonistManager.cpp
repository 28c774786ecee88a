/*
 * Turns the level and head tables into lookup structures and answers from them, together with the
 * live player record, what level, nickname and head picture the player has. The record is fetched
 * through PlayerManager::PlayerData() whenever it is needed; only the table set is kept here,
 * built by Maps() on first use. ApplyPlayerLevelUps() moves the stored level by repeating
 * GetPlayerLevelProgress() until the experience no longer completes the shown level.
 * ChangeNickname() and SelectHead() persist their own changes, while ResetProtagonist() and
 * ApplyPlayerLevelUps() leave that to the caller.
 */
#include "Main/GameManager/ProtagonistManager.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "Framework/Common/GameConstants.h"
#include "Framework/Localization/LocalizationManager.h"
#include "Framework/Managers/EntityManager.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/IntUtils.h"
#include "Main/GameManager/FeatureManager.h"
#include "Main/GameManager/LootManager.h"
#include "Main/GameManager/PlayerManager.h"
#include "Main/GameManager/ProtagonistHeadUnlockType.h"
#include "Main/GameManager/RedPointManager.h"


struct ProtagonistManager::Tables {
  // needExp[level] = cumulative experience that completes the level; needExp[0] = 0.
  std::vector<std::int32_t> needExp{0};
  // Kept in table order, which decides the default head.
  std::vector<ProtagonistHeadEntity> heads;
  // Maps an id to a position in heads, so both must be rebuilt together.
  std::map<std::int64_t, std::size_t> headIndex;

  void Build(const ProtagonistEntities& levels, const ProtagonistHeadEntities& headTable) {
    needExp.assign(1, 0);
    // Rows are numbered 1 ... n; a row outside that range cannot be placed and is reported.
    needExp.resize(levels.Data.size() + 1, 0);
    // Tracked apart from needExp, because a mark of 0 could not be told from a level that was
    // never filled.
    std::vector<bool> placed(needExp.size(), false);
    for (const auto& row : levels.Data) {
      if (row.Id < 1 || row.Id > static_cast<std::int64_t>(levels.Data.size())) {
        DebugUtils::LogError("ProtagonistManager: level row " + std::to_string(row.Id) + " is outside 1.." +
                             std::to_string(levels.Data.size()));
        continue;
      }
      // A second row of a level leaves another level without its mark, where level-ups would stop.
      if (placed[static_cast<std::size_t>(row.Id)]) {
        DebugUtils::LogError("ProtagonistManager: a second level row " + std::to_string(row.Id) +
                             "; the first one counts");
        continue;
      }
      placed[static_cast<std::size_t>(row.Id)] = true;
      needExp[static_cast<std::size_t>(row.Id)] = row.NeedExp;
    }
    // Three rows with the ids 1, 2 and 2 leave level 3 unplaced: it is reported here and keeps the
    // mark 0.
    for (std::size_t level = 1; level < placed.size(); ++level) {
      if (!placed[level]) DebugUtils::LogError("ProtagonistManager: no level row " + std::to_string(level));
    }
    heads = headTable.Data;
    headIndex.clear();
    // emplace keeps the first row of a repeated id; a later one stays in heads but cannot be found
    // by id.
    for (std::size_t i = 0; i < heads.size(); ++i) headIndex.emplace(heads[i].Id, i);
  }

  // The pointer leads into heads and is good only until the tables are replaced.
  const ProtagonistHeadEntity* FindHead(std::int64_t id) const {
    auto it = headIndex.find(id);
    return it == headIndex.end() ? nullptr : &heads[it->second];
  }
};

ProtagonistManager::ProtagonistManager(const ProtagonistManager& other) : SingletonComponent<ProtagonistManager>(other) {}

ProtagonistManager::ProtagonistManager() = default;
// Constructors and destructor are defined here, below Tables, because the unique_ptr member needs
// the complete type to delete it.
ProtagonistManager::~ProtagonistManager() = default;

void ProtagonistManager::Awake() {
  DontDestroyOnLoad(gameObject());
  // Builds the tables now instead of inside the first query. Calls that come earlier still work,
  // as Maps() builds on demand.
  Maps();
}

// Built once and then kept: a table that is empty at the first call stays empty here until
// UseTables() puts in another.
ProtagonistManager::Tables& ProtagonistManager::Maps() {
  if (!tables_) {
    tables_ = std::make_unique<Tables>();
    auto& entities = EntityManager::InstanceRef();
    tables_->Build(entities.TableOrEmpty<ProtagonistEntities>(), entities.TableOrEmpty<ProtagonistHeadEntities>());
  }
  return *tables_;
}

// The old set is destroyed, so head pointers and the GetHeads() reference taken before this call
// must not be used after it.
void ProtagonistManager::UseTables(const ProtagonistEntities& levels, const ProtagonistHeadEntities& heads) {
  tables_ = std::make_unique<Tables>();
  tables_->Build(levels, heads);
}

void ProtagonistManager::ResetProtagonist() {
  GameDataProxy& data = PlayerManager::PlayerData();
  data.SetLevel(1);
  const ProtagonistHeadEntity* head = GetDefaultHead();
  // 0 stands for no head; GetHeadId() looks for the default again when the stored id has no row.
  data.SetProtagonistHeadId(head ? head->Id : 0);
  data.SetNickname(LocalizationManager::Instance()->Translate(GameConstants::PlayerDefaultNameTag));
}

// The first row with the Direct unlock type wins, so the order of the table rows matters.
const ProtagonistHeadEntity* ProtagonistManager::GetDefaultHead() {
  for (const auto& head : Maps().heads) {
    if (head.UnlockType == static_cast<std::int32_t>(ProtagonistHeadUnlockType::Direct)) return &head;
  }
  DebugUtils::LogError("ProtagonistManager: the head table holds no head that is open from the start");
  return nullptr;
}

// Experience is cumulative, so progress is measured from the mark of the level before. With
// needExp {0, 100, 250} and 180 experience, level 2 gives Progress 180 - 100 = 80 and Need 250 -
// 100 = 150. Level 3 is the top there, one above the last row, and has Need -1.
ProtagonistManager::LevelProgress ProtagonistManager::GetPlayerLevelProgress() {
  const auto& t = Maps().needExp;
  const GameDataProxy& data = PlayerManager::PlayerData();
  const auto top = static_cast<std::int64_t>(t.size());  // the highest level, n + 1
  const std::int64_t level = data.Level();
  // A record not yet set up holds level 0; it reads as level 1 rather than before the table.
  const std::int64_t shown = std::clamp<std::int64_t>(level, 1, top);
  LevelProgress result;
  result.Level = static_cast<std::int32_t>(shown);
  const std::int64_t base = t[static_cast<std::size_t>(shown - 1)];
  // Negative when the stored level is ahead of the stored experience.
  result.Progress = IntUtils::SaturateToInt32(data.Exp() - base);
  result.Need = shown < top && level < top
                    ? static_cast<std::int32_t>(t[static_cast<std::size_t>(shown)] - base)
                    : -1;
  return result;
}

std::int32_t ProtagonistManager::GetPlayerLevelProgress(std::int32_t& progress, std::int32_t& need) {
  const LevelProgress p = GetPlayerLevelProgress();
  progress = p.Progress;
  need = p.Need;
  return p.Level;
}

// With needExp {0, 100, 250}, level 1 and 260 experience, the first pass sees 260 of 100 and sets
// level 2, the second sees 160 of 150 and sets level 3, where Need is -1 and the loop ends.
void ProtagonistManager::ApplyPlayerLevelUps() {
  LevelProgress p = GetPlayerLevelProgress();
  // Need below 1 means the highest level or a gap in the table. Without this test a Need of -1
  // would count as completed and the level would climb without end.
  if (p.Need < 1 || p.Progress < p.Need) return;
  const std::int32_t before = p.Level;
  GameDataProxy& data = PlayerManager::PlayerData();
  do {
    // A stored level of 0 is shown as 1, so the step up from it must lead to 2.
    data.SetLevel(std::max(data.Level(), 1) + 1);
    // Keeps the level from before the whole run, so a jump over several levels is announced as one
    // change.
    LevelUpToShow = before;
    // Checked inside the loop, so each level passed gets its own check and not just the final one.
    FeatureManager::Instance()->CheckFeatureUnlocks();
    p = GetPlayerLevelProgress();
  } while (p.Need >= 1 && p.Progress >= p.Need);
  // Talent draws depend on the level. Without the badge manager up no dot is shown to update.
  if (RedPointManager* badges = RedPointManager::ExistingInstance()) badges->RefreshTalentBuy();
}

std::string ProtagonistManager::GetNickname() const {
  const auto& name = PlayerManager::PlayerData().Nickname();
  return name ? *name : std::string();
}

std::int32_t ProtagonistManager::GetNicknameChangeCount() const { return PlayerManager::PlayerData().NicknameChangeCount(); }

namespace {

// Spaces outside ASCII that a keyboard can type: a name of only these shows as blank too.
bool IsWideSpace(char32_t c) {
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// True when every character is a space, which includes the empty text. Multi-byte characters are
// decoded by hand: the bytes E3 80 80 give 3, then 0xC0, then 0x3000, which IsWideSpace() accepts.
bool IsBlank(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    // Unsigned, because a plain char can be negative: it would pass the ASCII test below and be an
    // invalid argument for isspace.
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      if (std::isspace(lead) == 0) return false;
      ++i;
      continue;
    }
    // Lead byte of a two- or three-byte sequence; anything longer or malformed is not a space.
    const std::size_t length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
    // The length test also keeps the loop below from reading past the end of a sequence that is
    // cut off.
    if (length == 0 || i + length > text.size()) return false;
    // The mask strips the length bits of the lead byte and leaves its share of the code point.
    char32_t c = lead & (length == 2 ? 0x1F : 0x0F);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    if (!IsWideSpace(c)) return false;
    i += length;
  }
  return true;
}

// UTF-8 code points: every byte that does not continue a sequence starts one.
std::size_t CodePointCount(const std::string& text) {
  // A letter typed as a base plus a combining mark counts as two.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

bool ProtagonistManager::ChangeNickname(const std::string& name) {
  // Screened here as well as in the popup: an unusable name must never cost the fee.
  if (name.empty() || IsBlank(name) || CodePointCount(name) > MaxNicknameLength) return false;
  GameDataProxy& data = PlayerManager::PlayerData();
  // The count is still 0 at the first change, which skips the payment.
  if (data.NicknameChangeCount() >= 1) {
    LootManager* loot = LootManager::Instance();
    if (!loot->HasDiamonds(GameConstants::NicknameChangePrice)) return false;
    // Payment comes before the name is written, so a failed payment leaves name and count as they
    // were.
    if (!loot->SpendDiamonds(GameConstants::NicknameChangePrice)) return false;
  }
  data.SetNickname(name);
  // Counted for the free change too; that is what makes the next one cost diamonds.
  data.SetNicknameChangeCount(data.NicknameChangeCount() + 1);
  data.Persist(true);
  return true;
}

// A stored id whose row no longer exists yields the default head, but the record itself is not
// corrected.
std::int64_t ProtagonistManager::GetHeadId() {
  const std::int64_t stored = PlayerManager::PlayerData().ProtagonistHeadId();
  if (Maps().FindHead(stored)) return stored;
  const ProtagonistHeadEntity* head = GetDefaultHead();
  return head ? head->Id : 0;
}

std::string ProtagonistManager::GetHeadImage(std::int64_t headId) {
  if (headId <= 0) headId = GetHeadId();
  const ProtagonistHeadEntity* head = Maps().FindHead(headId);
  return head ? head->Image : std::string();
}

const std::vector<ProtagonistHeadEntity>& ProtagonistManager::GetHeads() { return Maps().heads; }

bool ProtagonistManager::IsHeadUnlocked(const ProtagonistHeadEntity& head) const {
  switch (static_cast<ProtagonistHeadUnlockType>(head.UnlockType)) {
    case ProtagonistHeadUnlockType::Direct:
      return true;
    case ProtagonistHeadUnlockType::Hero:
      // For this type the row's UnlockId is a hero id, and owning the hero at any level is enough.
      return PlayerManager::PlayerData().UnlockedHeroLevelMap().ContainsKey(head.UnlockId);
  }
  // Reached by a table value outside the enum: such a head counts as locked.
  return false;
}

bool ProtagonistManager::SelectHead(std::int64_t headId) {
  const ProtagonistHeadEntity* head = Maps().FindHead(headId);
  if (!head || !IsHeadUnlocked(*head)) return false;
  GameDataProxy& data = PlayerManager::PlayerData();
  data.SetProtagonistHeadId(headId);
  data.Persist(false);
  return true;
}
