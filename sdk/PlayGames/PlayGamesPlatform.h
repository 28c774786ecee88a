#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Sdk {

// The games platform: sign-in (silent or interactive) and its saved-games client, which opens a
// saved game by name with manual conflict resolution (network only, both versions' data
// prefetched), reads its data and commits an update (a description and the bytes).
//
// The local stand-in keeps the saved games in memory, as the cloud would. Every answer arrives
// through the main-thread queue in a later frame, never inside the call. Tests script the
// outcomes: the sign-in answer, a failing open, read or commit, a conflicting version found at
// the next open, an activation that throws. What was committed is recorded.
class PlayGamesPlatform {
 public:
  enum class SignInResult { Success, InternalError, Canceled };
  enum class RequestStatus { Success, InternalError, TimeoutError, AuthenticationError };
  using Bytes = std::vector<std::uint8_t>;
  // A saved game's handle as the client gives it out.
  struct SavedGame {
    std::string Name;
    std::string Description;
    std::uint64_t Version = 0;  // 0: not a valid handle
  };
  // Handed to the conflict callback; exactly one choice resolves the open.
  class ConflictResolver {
   public:
    void ChooseOpened() { Choose(false); }
    void ChooseConflicting() { Choose(true); }

   private:
    friend class PlayGamesPlatform;
    explicit ConflictResolver(std::function<void(bool)> choose) : choose_(std::move(choose)) {}
    void Choose(bool conflicting) {
      if (choose_) choose_(conflicting);
      choose_ = nullptr;
    }
    std::function<void(bool)> choose_;
  };
  using SignInCallback = std::function<void(SignInResult)>;
  using ConflictCallback = std::function<void(ConflictResolver& resolver, const SavedGame& opened, const Bytes& openedData,
                                              const SavedGame& conflicting, const Bytes& conflictingData)>;
  using OpenCallback = std::function<void(RequestStatus, const SavedGame&)>;
  using ReadCallback = std::function<void(RequestStatus, const Bytes&)>;
  using CommitCallback = std::function<void(RequestStatus, const SavedGame&)>;
  struct Commit {
    std::string Name;
    std::string Description;
    Bytes Data;
  };

  static PlayGamesPlatform& Get();
  static const char* StatusName(RequestStatus status);

  // Throws std::runtime_error when a test made activation fail.
  void Activate();
  bool IsActivated() const { return activated_; }
  void Authenticate(bool interactive, SignInCallback callback);
  bool IsAuthenticated() const { return authenticated_; }
  int SilentSignInCount() const { return silentSignIns_; }
  int InteractiveSignInCount() const { return interactiveSignIns_; }

  // The saved-games client exists once the platform is activated.
  bool HasSavedGameClient() const { return activated_; }
  void OpenWithManualConflictResolution(const std::string& name, ConflictCallback onConflict, OpenCallback onOpened);
  void ReadBinaryData(const SavedGame& game, ReadCallback callback);
  void CommitUpdate(const SavedGame& game, const std::string& description, const Bytes& data, CommitCallback callback);

  // --- the cloud's side and the scripted outcomes ---
  // The next answers of Authenticate, in order; once they run out every sign-in succeeds.
  void ScriptSignIn(SignInResult result) { signIns_.push_back(result); }
  void SetActivateThrows(bool throws) { activateThrows_ = throws; }
  // The next open / read / commit answers with this status (one each, in order).
  void ScriptOpen(RequestStatus status) { opens_.push_back(status); }
  void ScriptRead(RequestStatus status) { reads_.push_back(status); }
  void ScriptCommit(RequestStatus status) { commits_.push_back(status); }
  // The next open of `name` finds a conflicting version holding `data` beside the stored one.
  void ScriptConflict(const std::string& name, Bytes data) { conflicts_[name] = std::move(data); }
  void SetStoredData(const std::string& name, Bytes data);
  std::optional<Bytes> StoredData(const std::string& name) const;
  const std::vector<Commit>& Commits() const { return committed_; }
  int OpenCount() const { return openCount_; }
  void Reset();

 private:
  struct Stored {
    std::string Description;
    Bytes Data;
    std::uint64_t Version = 0;
  };
  static RequestStatus Next(std::deque<RequestStatus>& scripted);
  SavedGame Handle(const std::string& name);

  bool activated_ = false;
  bool activateThrows_ = false;
  bool authenticated_ = false;
  int silentSignIns_ = 0;
  int interactiveSignIns_ = 0;
  int openCount_ = 0;
  std::uint64_t lastVersion_ = 0;
  std::deque<SignInResult> signIns_;
  std::deque<RequestStatus> opens_;
  std::deque<RequestStatus> reads_;
  std::deque<RequestStatus> commits_;
  std::map<std::string, Bytes> conflicts_;
  std::map<std::string, Stored> games_;
  std::vector<Commit> committed_;
};

}  // namespace Sdk
