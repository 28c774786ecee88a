/*
 * Checks the preference stores through their common interface: one parameterized suite runs on a
 * memory store and on an SQLite store, and further tests look at what reaches the SQLite file.
 * Those mostly open a store, write, Flush, let the store go and open the same path again. Where a
 * test needs a row, trigger or missing table that the interface does not offer, it changes the
 * file through a second connection or as raw bytes. The PlayerPrefs tests work on one process-wide
 * store and handler, so they put both back with null before they end. The last test covers how the
 * user data folder follows the environment.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Storage/PreferenceStore.h"

using Engine::PreferenceStore;

namespace {

namespace fs = std::filesystem;

// The process id keeps test processes that run at the same time apart. The folder is only named
// here, not created, so whoever opens a store in it depends on the store to make it.
fs::path FreshFolder(const std::string& name) {
  fs::path folder = fs::path(::testing::TempDir()) / ("prefs_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  return folder;
}

// The semantics every store shares, run against both kinds.
class PreferenceStoreSemantics : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    folder_ = FreshFolder(std::string("semantics_") + GetParam());
    // GetParam() is a char pointer; wrapping it in std::string makes == compare the text and not
    // the addresses.
    store_ = std::string(GetParam()) == "memory" ? Engine::MakeMemoryPreferenceStore()
                                                 : Engine::MakeSqlitePreferenceStore((folder_ / "p.db").string());
  }
  void TearDown() override {
    // The store is closed before its folder is removed, so no database file is deleted while it is
    // open.
    store_.reset();
    fs::remove_all(folder_);
  }
  fs::path folder_;
  std::unique_ptr<PreferenceStore> store_;
};

}  // namespace

TEST_P(PreferenceStoreSemantics, ReadsSeePendingWritesOfEachKind) {
  PreferenceStore& s = *store_;
  EXPECT_FALSE(s.HasKey("coins"));
  EXPECT_EQ(s.GetInt("coins", 7), 7);
  s.SetInt("coins", INT_MIN);
  s.SetFloat("volume", 0.1f);
  s.SetString("name", "");
  EXPECT_TRUE(s.HasKey("coins"));
  EXPECT_EQ(s.GetInt("coins", 7), INT_MIN);
  // Exact equality is meant: 0.1f has no exact binary form, so a store that rounded it on the way
  // would fail here.
  EXPECT_EQ(s.GetFloat("volume"), 0.1f);
  EXPECT_TRUE(s.HasKey("name"));  // an empty text is still an entry
  EXPECT_EQ(s.GetString("name", "x"), "");
  EXPECT_TRUE(s.Flush());
  EXPECT_EQ(s.GetInt("coins"), INT_MIN);
}

TEST_P(PreferenceStoreSemantics, ReadingAnotherKindGivesTheDefault) {
  PreferenceStore& s = *store_;
  s.SetInt("i", 5);
  s.SetFloat("f", 2.5f);
  // The text looks like a number on purpose: a store that converted it would answer 12 to GetInt
  // instead of the default -1.
  s.SetString("s", "12");
  // SQLite turns a NaN bound as a real into NULL, so a NaN shows whether the kind survives a value
  // that cannot be stored as it stands.
  s.SetFloat("nan", std::nanf(""));
  // The first pass reads the entries while they are pending, the second after a flush, and both
  // must give the same answers. The flush that ends the second pass has nothing new to write and
  // must still report success.
  for (int flushed = 0; flushed < 2; ++flushed) {
    EXPECT_EQ(s.KindOf("i"), Engine::EntryKind::Int);
    EXPECT_EQ(s.KindOf("f"), Engine::EntryKind::Float);
    EXPECT_EQ(s.KindOf("nan"), Engine::EntryKind::Float);
    EXPECT_EQ(s.KindOf("s"), Engine::EntryKind::Text);
    EXPECT_EQ(s.KindOf("none"), std::nullopt);
    EXPECT_EQ(s.GetString("i", "d"), "d");
    EXPECT_EQ(s.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(s.GetInt("f", -1), -1);
    EXPECT_EQ(s.GetString("f", "d"), "d");
    EXPECT_EQ(s.GetInt("s", -1), -1);
    EXPECT_EQ(s.GetFloat("s", -1.0f), -1.0f);
    ASSERT_TRUE(s.Flush());
  }
  // Writing another kind replaces the entry.
  s.SetString("i", "now text");
  EXPECT_EQ(s.GetInt("i", -1), -1);
  EXPECT_EQ(s.GetString("i"), "now text");
}

// A write that leaves an entry as the last flush stored it leaves nothing to flush (a save of
// the whole record rewrites every entry); anything that differs, by kind or by a float's bits,
// is still written.
TEST_P(PreferenceStoreSemantics, WritesThatChangeNothingLeaveNothingToFlush) {
  PreferenceStore& s = *store_;
  s.SetInt("gold", 5);
  s.SetFloat("zero", 0.0f);
  s.SetString("name", "Ann");
  ASSERT_TRUE(s.Flush());
  EXPECT_FALSE(s.HasPendingChanges());

  s.SetInt("gold", 5);
  s.SetFloat("zero", 0.0f);
  s.SetString("name", "Ann");
  // Deleting a key that neither the file nor the pending writes hold is no change either.
  s.DeleteKey("never-stored");
  EXPECT_FALSE(s.HasPendingChanges());

  // What counts is the difference from the last flush, not from the last write: 5 is stored, 6
  // makes a change, and 5 again takes it back.
  s.SetInt("gold", 6);
  s.SetInt("gold", 5);  // back to the stored value before any flush
  EXPECT_FALSE(s.HasPendingChanges());
  EXPECT_EQ(s.GetInt("gold"), 5);

  // Each of these is close to what is stored: the text "5" has the same digits as the int 5, and
  // -0.0f == 0.0f is true although the sign bit differs. A comparison by value alone would drop
  // such a write.
  const struct {
    const char* what;
    std::function<void(PreferenceStore&)> write;
  } changes[] = {
      {"another kind", [](PreferenceStore& p) { p.SetString("gold", "5"); }},
      {"a float of other bits", [](PreferenceStore& p) { p.SetFloat("zero", -0.0f); }},
      {"a delete", [](PreferenceStore& p) { p.DeleteKey("name"); }},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    change.write(s);
    EXPECT_TRUE(s.HasPendingChanges());
    // Flushing inside the loop clears the pending state, so the next change has to raise it by
    // itself.
    ASSERT_TRUE(s.Flush());
  }
  EXPECT_EQ(s.GetString("gold"), "5");
  // signbit is needed because an == check would also accept the old 0.0f.
  EXPECT_TRUE(std::signbit(s.GetFloat("zero")));
  EXPECT_FALSE(s.HasKey("name"));

  // After a DeleteAll every write counts again.
  s.DeleteAll();
  // The file already holds this very text under "gold". If the write were skipped as unchanged,
  // the pending DeleteAll would remove the entry at the flush and the key would be gone.
  s.SetString("gold", "5");
  ASSERT_TRUE(s.Flush());
  EXPECT_EQ(s.GetString("gold"), "5");
  EXPECT_FALSE(s.HasKey("zero"));
}

TEST_P(PreferenceStoreSemantics, DeletesApplyOnTopOfStoredAndPendingEntries) {
  PreferenceStore& s = *store_;
  s.SetInt("a", 1);
  s.SetInt("b", 2);
  ASSERT_TRUE(s.Flush());
  // Here "a" is stored and no longer pending, so the delete has to hide an entry that the last
  // flush wrote.
  s.DeleteKey("a");
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_EQ(s.GetInt("a", -1), -1);
  s.SetInt("a", 3);  // written again after the delete
  EXPECT_EQ(s.GetInt("a"), 3);

  // Now "a" has a pending 3 and "b" a stored 2; one DeleteAll must hide both kinds.
  s.DeleteAll();
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_FALSE(s.HasKey("b"));
  // Order counts within one batch: a write made after DeleteAll must outlive it, both while
  // pending and once flushed.
  s.SetInt("c", 4);
  EXPECT_TRUE(s.HasKey("c"));
  ASSERT_TRUE(s.Flush());
  EXPECT_FALSE(s.HasKey("b"));
  EXPECT_EQ(s.GetInt("c"), 4);
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreSemantics, ::testing::Values("memory", "sqlite"));

namespace {

// Gives each test a folder named after it and a path inside that. Open can be called repeatedly on
// the path, and each call makes a separate store, which is how the tests compare pending state
// with the file.
class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Two folders that do not exist yet stand above the file, so a first Open also has to create
    // the whole chain.
    path_ = (folder_ / "nested" / "deeper" / "prefs.db").string();
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::unique_ptr<PreferenceStore> Open() { return Engine::MakeSqlitePreferenceStore(path_); }

  fs::path folder_;
  std::string path_;
};

// Runs SQL on the store's file from a second connection, as another tool would.
void Sql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  // The message is copied before sqlite3_free releases it; it stays null when the statements
  // succeed.
  std::string message = error ? error : "";
  sqlite3_free(error);
  // Closed before rc is checked, since a failing ASSERT returns at once and would leave the
  // connection open.
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

}  // namespace

// A store that only forwards the typed reads is told each kind by the interface's own answer.
TEST(PreferenceStoreKindTest, TheTypedReadsTellTheKindOfAForwardingStore) {
  // KindOf is left out on purpose, so the calls below reach the base class, which has just these
  // forwarded reads to work from.
  class Forwarding final : public PreferenceStore {
   public:
    int GetInt(const std::string& k, int d) const override { return inner->GetInt(k, d); }
    void SetInt(const std::string& k, int v) override { inner->SetInt(k, v); }
    float GetFloat(const std::string& k, float d) const override { return inner->GetFloat(k, d); }
    void SetFloat(const std::string& k, float v) override { inner->SetFloat(k, v); }
    std::string GetString(const std::string& k, const std::string& d) const override { return inner->GetString(k, d); }
    void SetString(const std::string& k, const std::string& v) override { inner->SetString(k, v); }
    bool HasKey(const std::string& k) const override { return inner->HasKey(k); }
    void DeleteKey(const std::string& k) override { inner->DeleteKey(k); }
    void DeleteAll() override { inner->DeleteAll(); }
    bool Flush() override { return inner->Flush(); }
    bool HasPendingChanges() const override { return inner->HasPendingChanges(); }
    std::unique_ptr<PreferenceStore> inner = Engine::MakeMemoryPreferenceStore();
  } s;
  // Two values of each kind are used, because a probe that reads with a single default cannot tell
  // an entry holding that default from one it cannot read. Zero, NaN and the empty text are the
  // likeliest to be mistaken.
  s.SetInt("zero", 0);
  s.SetInt("one", 1);
  s.SetFloat("f", 1.0f);
  s.SetFloat("nan", std::nanf(""));
  s.SetString("empty", "");
  s.SetString("dash", "-");
  EXPECT_EQ(s.KindOf("zero"), Engine::EntryKind::Int);
  EXPECT_EQ(s.KindOf("one"), Engine::EntryKind::Int);
  EXPECT_EQ(s.KindOf("f"), Engine::EntryKind::Float);
  EXPECT_EQ(s.KindOf("nan"), Engine::EntryKind::Float);
  EXPECT_EQ(s.KindOf("empty"), Engine::EntryKind::Text);
  EXPECT_EQ(s.KindOf("dash"), Engine::EntryKind::Text);
  EXPECT_EQ(s.KindOf("none"), std::nullopt);
}

TEST_F(SqliteStoreTest, ReopenSeesFlushedStateOnly) {
  {
    auto s = Open();  // creates the missing folders
    s->SetInt("kept", 1);
    s->SetString("text", "hello");
    ASSERT_TRUE(s->Flush());
    // These three changes are still pending when the scope ends. Destroying the store must drop
    // them, not save them, so the next Open still finds 1 and "hello".
    s->SetInt("lost", 2);
    s->SetInt("kept", 99);
    s->DeleteKey("text");
  }
  {
    auto s = Open();
    EXPECT_EQ(s->GetInt("kept"), 1);
    EXPECT_EQ(s->GetString("text"), "hello");
    EXPECT_FALSE(s->HasKey("lost"));
    s->DeleteKey("text");
    s->SetFloat("f", 0.3f);
    ASSERT_TRUE(s->Flush());
  }
  auto s = Open();
  EXPECT_FALSE(s->HasKey("text"));
  EXPECT_EQ(s->GetFloat("f"), 0.3f);
  EXPECT_EQ(s->GetInt("kept"), 1);
}

TEST_F(SqliteStoreTest, DeleteAllReachesTheFileOnlyWhenFlushed) {
  {
    auto s = Open();
    s->SetInt("a", 1);
    s->SetInt("b", 2);
    ASSERT_TRUE(s->Flush());
    // The store goes away with this pending, so the file must keep both entries.
    s->DeleteAll();
  }
  {
    auto s = Open();
    EXPECT_EQ(s->GetInt("a"), 1);
    s->DeleteAll();
    // The delete and this write reach the file in one flush; the write must come out on top.
    s->SetInt("after", 3);
    ASSERT_TRUE(s->Flush());
  }
  auto s = Open();
  EXPECT_FALSE(s->HasKey("a"));
  EXPECT_FALSE(s->HasKey("b"));
  EXPECT_EQ(s->GetInt("after"), 3);
}

// Keys and texts are data, never SQL; texts keep any byte, floats and ints keep every bit.
TEST_F(SqliteStoreTest, AwkwardKeysAndValuesSurviveAReopen) {
  // The quotes and the semicolon would end a literal and start a statement if the key were pasted
  // into SQL, and the table named is the one the store uses.
  const std::string quoteKey = "it's\"; DROP TABLE entries; --";
  // The length is given because the literal contains a zero byte; without it the string would stop
  // after "a". The byte 0xff never occurs in valid UTF-8.
  const std::string binary("a\0b\xff\n", 5);
  {
    auto s = Open();
    s->SetString(quoteKey, "x'y");
    s->SetString(binary, binary);
    s->SetString("", "empty key");
    s->SetInt("max", INT_MAX);
    s->SetInt("min", INT_MIN);
    // This is the smallest normal float, and a third needs the full mantissa, so a store that kept
    // too few digits would fail on one of them.
    s->SetFloat("tiny", 1.17549435e-38f);
    s->SetFloat("third", 1.0f / 3.0f);
    s->SetFloat("nan", std::nanf(""));
    ASSERT_TRUE(s->Flush());
  }
  auto s = Open();
  EXPECT_EQ(s->GetString(quoteKey), "x'y");
  EXPECT_EQ(s->GetString(binary), binary);
  EXPECT_EQ(s->GetString(""), "empty key");
  EXPECT_EQ(s->GetInt("max"), INT_MAX);
  EXPECT_EQ(s->GetInt("min"), INT_MIN);
  EXPECT_EQ(s->GetFloat("tiny"), 1.17549435e-38f);
  EXPECT_EQ(s->GetFloat("third"), 1.0f / 3.0f);
  // NaN equals nothing, itself included, so isnan does the check; the default 0.0f makes a lost
  // value show up as a failure.
  EXPECT_TRUE(std::isnan(s->GetFloat("nan", 0.0f)));
}

// A row whose value does not fit its kind, or of a kind this build does not know, is an entry
// that cannot be read: present, read as every kind's default, left in the file as it is until
// its key is written again.
TEST_F(SqliteStoreTest, RowsThatDoNotFitTheirKindAreUnreadableAndLeftAlone) {
  {
    auto s = Open();
    // Every key starts as a sound int 3, so the rows exist and the statements below only have to
    // change them.
    for (const char* key : {"text in int", "null in int", "real in int", "wide int", "text in float", "null in text",
                            "unknown kind", "kept"})
      s->SetInt(key, 3);
    ASSERT_TRUE(s->Flush());
  }
  // SQLite's own conversions would turn these into plausible numbers: 'x' and NULL read as 0, 2.5
  // as 2, and 4294967296 (2^32) as 0 in its low 32 bits. The defaults of -1 below tell such a
  // converted 0 from a refused value.
  Sql(path_,
      "UPDATE entries SET value = 'x' WHERE key = 'text in int';"
      "UPDATE entries SET value = NULL WHERE key = 'null in int';"
      "UPDATE entries SET value = 2.5 WHERE key = 'real in int';"
      "UPDATE entries SET value = 4294967296 WHERE key = 'wide int';"
      "UPDATE entries SET kind = 2, value = 'loud' WHERE key = 'text in float';"
      "UPDATE entries SET kind = 3, value = NULL WHERE key = 'null in text';"
      "UPDATE entries SET kind = 9 WHERE key = 'unknown kind';");
  auto s = Open();
  for (const char* key :
       {"text in int", "null in int", "real in int", "wide int", "text in float", "null in text", "unknown kind"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(s->HasKey(key));
    EXPECT_EQ(s->KindOf(key), Engine::EntryKind::Unreadable);
    EXPECT_EQ(s->GetInt(key, -1), -1);
    EXPECT_EQ(s->GetFloat(key, -1.0f), -1.0f);
    EXPECT_EQ(s->GetString(key, "d"), "d");
  }
  // One unreadable row must not cost the entries around it.
  EXPECT_EQ(s->GetInt("kept"), 3);
  s->SetInt("text in int", 8);
  s->SetInt("kept", 4);
  ASSERT_TRUE(s->Flush());
  s.reset();
  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("text in int"), 8) << "written again, it reads";
  EXPECT_EQ(reopened->KindOf("unknown kind"), Engine::EntryKind::Unreadable) << "a flush leaves the others alone";
}

// A flush that fails half-way leaves the file as it was and keeps the writes pending.
TEST_F(SqliteStoreTest, FailedFlushWritesNothingAndKeepsThePendingWrites) {
  auto s = Open();
  s->SetInt("a", 1);
  ASSERT_TRUE(s->Flush());
  // RAISE(ABORT) undoes just the statement that hit it and leaves the transaction open. Rows
  // written earlier in the same flush, such as "a" or "b", disappear only if the store rolls back.
  Sql(path_,
      "CREATE TRIGGER refuse BEFORE INSERT ON entries WHEN NEW.key = 'poison' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  s->SetInt("a", 2);
  s->SetInt("b", 2);
  s->SetInt("poison", 2);
  EXPECT_FALSE(s->Flush());
  EXPECT_EQ(s->GetInt("a"), 2);
  EXPECT_EQ(s->GetInt("poison"), 2);
  {
    // A second store sees committed rows only, so 1 for "a" and no "b" prove that nothing of the
    // failed flush got through.
    auto other = Open();
    EXPECT_EQ(other->GetInt("a"), 1);
    EXPECT_FALSE(other->HasKey("b"));
  }
  Sql(path_, "DROP TRIGGER refuse");
  // No value is set again before this call: what the flush writes can come only from the pending
  // writes kept after the failure.
  EXPECT_TRUE(s->Flush());
  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("a"), 2);
  EXPECT_EQ(reopened->GetInt("b"), 2);
  EXPECT_EQ(reopened->GetInt("poison"), 2);
}

// Binary mode keeps each byte as it is. A file that cannot be opened gives an empty string.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file that is no store, or a store whose pages are damaged, is refused with the error of a
// damaged store, and opening it changes none of its bytes (the player may still rescue it).
TEST_F(SqliteStoreTest, ADamagedFileIsRefusedAsDamagedAndLeftUntouched) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> damage;
  };
  std::vector<Case> cases = {
      {"text, not a database",
       [](const std::string& path) {
         // The temporary stream closes at the end of the statement, so the text is in the file
         // before anything opens it.
         std::ofstream(path) << "this is not a database, just some text that is long enough to look like a header";
       }},
      {"a store whose entry pages are overwritten",
       [this](const std::string& path) {
         {
           // 400 texts of 200 characters are 80,000 bytes, enough to spread over many pages. The
           // inner scope closes the store before its file is overwritten.
           auto s = Open();
           for (int i = 0; i < 400; ++i) s->SetString("key" + std::to_string(i), std::string(200, 'x'));
           ASSERT_TRUE(s->Flush());
         }
         std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
         // The 100-byte header at the start stays intact, so the file still looks like a database.
         // With pages of 4096 bytes, the garbage covers bytes 4112 to 7111, inside the second
         // page.
         file.seekp(4096 + 16);
         const std::string garbage(3000, '\xA5');
         file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
       }},
  };
  // A store that was opened and written once, then changed by another tool.
  const auto changed = [this](const char* sql) {
    // The returned function copies the sql pointer, which stays valid because the callers pass
    // string literals.
    return [this, sql](const std::string& path) {
      {
        auto s = Open();
        s->SetInt("level", 9);
        ASSERT_TRUE(s->Flush());
      }
      Sql(path, sql);
    };
  };
  // Both files are still sound databases. Opening them must not create a fresh table, which would
  // pass off lost entries as an empty store.
  cases.push_back({"its table dropped", changed("DROP TABLE entries")});
  cases.push_back({"its table renamed", changed("ALTER TABLE entries RENAME TO old_entries")});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_);
    // The text case writes with a plain ofstream, which does not create folders.
    fs::create_directories(fs::path(path_).parent_path());
    c.damage(path_);
    const std::string before = FileBytes(path_);
    EXPECT_THROW(Open(), Engine::DamagedStoreError);
    EXPECT_EQ(FileBytes(path_), before) << "opening changed the damaged file";
  }
  // An empty file holds no database yet: it becomes a store.
  fs::remove_all(folder_);
  fs::create_directories(fs::path(path_).parent_path());
  // Opening and closing the stream leaves a file of zero bytes.
  std::ofstream(path_).close();
  EXPECT_NO_THROW(Open());
  // A path whose folder is a file is not a damaged store, just one that cannot be opened.
  fs::remove_all(folder_);
  fs::create_directories(folder_);
  std::ofstream(folder_ / "plain") << "x";
  // Handlers are tried in order, so the one for a damaged store comes before the general one,
  // which would otherwise take any error derived from it.
  try {
    Engine::MakeSqlitePreferenceStore((folder_ / "plain" / "p.db").string());
    ADD_FAILURE() << "opened a store under a file";
  } catch (const Engine::DamagedStoreError&) {
    ADD_FAILURE() << "reported as damaged";
  } catch (const std::runtime_error&) {
  }
}

// A header whose write-version byte SQLite does not know (one bit flipped) makes the file
// read-only: that is told at open, as unwritable, and the file is left as it was.
TEST_F(SqliteStoreTest, AFileThatCannotBeWrittenIsRefusedAtOpen) {
  {
    auto s = Open();
    s->SetInt("level", 9);
    ASSERT_TRUE(s->Flush());
  }
  {
    std::fstream file(path_, std::ios::in | std::ios::out | std::ios::binary);
    file.seekg(18);
    char version = 0;
    file.read(&version, 1);
    // The flip sets the top bit and leaves the others, so a version of 1 becomes 129 and a version
    // of 2 becomes 130.
    version = static_cast<char>(version ^ 0x80);
    // The read moved the position on to 19, and a file stream needs a seek between reading and
    // writing.
    file.seekp(18);
    file.write(&version, 1);
  }
  const std::string before = FileBytes(path_);
  EXPECT_THROW(Open(), Engine::UnwritableStoreError);
  EXPECT_EQ(FileBytes(path_), before);
}

// The game is told of a failing save once, not at every retry; the reason stays readable until
// a flush succeeds, the writes stay pending, and a later failure is told again.
TEST_F(SqliteStoreTest, PlayerPrefsTellsAFailedFlushOnceAndKeepsItUntilASaveSucceeds) {
  Engine::PlayerPrefs::Install(Open());
  std::vector<std::string> told;
  Engine::PlayerPrefs::SetFlushFailureHandler([&](const std::string& reason) { told.push_back(reason); });
  Engine::PlayerPrefs::SetInt("gold", 1);
  ASSERT_TRUE(Engine::PlayerPrefs::Flush());
  EXPECT_FALSE(Engine::PlayerPrefs::SaveProblem());

  Sql(path_, "CREATE TRIGGER refuse BEFORE INSERT ON entries BEGIN SELECT RAISE(ABORT, 'disk says no'); END;");
  Engine::PlayerPrefs::SetInt("gold", 2);
  // Three failures in a row with the same pending write must lead to one call of the handler.
  for (int attempt = 0; attempt < 3; ++attempt) EXPECT_FALSE(Engine::PlayerPrefs::Flush());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("disk says no"), std::string::npos) << told[0];
  ASSERT_TRUE(Engine::PlayerPrefs::SaveProblem());
  EXPECT_EQ(*Engine::PlayerPrefs::SaveProblem(), told[0]);
  EXPECT_TRUE(Engine::PlayerPrefs::HasUnsavedChanges());
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("gold"), 2) << "the unsaved state is kept in memory";

  Sql(path_, "DROP TRIGGER refuse");
  EXPECT_TRUE(Engine::PlayerPrefs::Flush()) << "the next flush retries the kept writes";
  EXPECT_FALSE(Engine::PlayerPrefs::SaveProblem());
  EXPECT_FALSE(Engine::PlayerPrefs::HasUnsavedChanges());
  // A separate store reads the file itself, not the state PlayerPrefs holds in memory.
  EXPECT_EQ(Open()->GetInt("gold"), 2);

  Sql(path_, "CREATE TRIGGER refuse BEFORE INSERT ON entries BEGIN SELECT RAISE(ABORT, 'again'); END;");
  Engine::PlayerPrefs::SetInt("gold", 3);
  EXPECT_FALSE(Engine::PlayerPrefs::Flush());
  EXPECT_EQ(told.size(), 2u) << "a new failure after a good save is told again";

  // The handler refers to the local told, so it has to be removed before the test returns.
  Engine::PlayerPrefs::SetFlushFailureHandler(nullptr);
  Engine::PlayerPrefs::Install(nullptr);
  EXPECT_FALSE(Engine::PlayerPrefs::SaveProblem()) << "a new store starts without the old one's problem";
}

TEST(PlayerPrefsTest, ServesMemoryUntilAStoreIsInstalled) {
  Engine::PlayerPrefs::Install(nullptr);
  Engine::PlayerPrefs::SetInt("x", 1);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("x"), 1);

  auto store = Engine::MakeMemoryPreferenceStore();
  // Taken before the move, which leaves store empty.
  PreferenceStore* raw = store.get();
  Engine::PlayerPrefs::Install(std::move(store));
  EXPECT_EQ(&Engine::PlayerPrefs::Store(), raw);
  EXPECT_FALSE(Engine::PlayerPrefs::HasKey("x"));
  Engine::PlayerPrefs::Install(nullptr);
}

TEST(UserDataFolderTest, PrefersAnAbsoluteXdgDataHome) {
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const char* savedHome = std::getenv("HOME");
  // Copied at once, because setenv and unsetenv may invalidate what getenv returned. Later the old
  // pointers are only tested for null.
  std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";

  setenv("HOME", "/home/player", 1);
  // The slash at the end must not be doubled in the result.
  setenv("XDG_DATA_HOME", "/data/", 1);
  EXPECT_EQ(Engine::UserDataFolder("Game"), "/data/Game");
  setenv("XDG_DATA_HOME", "relative/dir", 1);
  EXPECT_EQ(Engine::UserDataFolder("Game"), "/home/player/.local/share/Game");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Engine::UserDataFolder("Game"), "/home/player/.local/share/Game");

  // Needs no else: the variable is unset by now, which is right if it was unset before. HOME still
  // has the test's value and must be removed in that case.
  if (savedXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  if (savedHome) {
    setenv("HOME", home.c_str(), 1);
  } else {
    unsetenv("HOME");
  }
}
