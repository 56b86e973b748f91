// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Recovery copies: the unsaved design of each running instance, kept in a folder of the user's
// data so that a crash, a killed session or a power cut loses at most a few seconds of work.
#include <QLockFile>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qm {

// A copy left by an instance that is gone.
struct TRecoveryCopy {
  std::string Id;            // the instance that wrote it
  std::string DocumentName;  // the document's file name; empty for an untitled design
  std::string PanelPath;     // the panel definition the design is on
  int64_t ChangedMs = 0;     // when its design last changed, ms since the epoch
  std::string Path;          // the copy itself: a document file
};

// The folder of recovery copies: one copy an instance, <id>.json saying what it is and naming
// the document file it describes (<id>-N.ppf), and <id>.lock held while the instance runs, so
// that two instances never take each other's copies. A copy's document is written under a new
// name before the description that names it replaces the old one, so that a crash at any moment
// leaves a description with the very design it describes. Every file goes through the safe
// replace.
class TRecoveryStore {
 public:
  // Folder: where the copies live; it is made when first written to.
  explicit TRecoveryStore(std::string Folder);
  ~TRecoveryStore();
  TRecoveryStore(const TRecoveryStore&) = delete;
  TRecoveryStore& operator=(const TRecoveryStore&) = delete;

  // $XDG_DATA_HOME/quillmark/recovery: beside nothing else of the user's.
  static std::string DefaultFolder();

  const std::string& Folder() const { return FFolder; }
  // This instance's id; its lock is taken by the first Write.
  const std::string& Id() const { return FId; }

  // Writes this instance's copy: the document's bytes, its file name (or none) and its panel.
  // Throws the stream errors when it cannot; the copy written before stays whole then.
  void Write(const std::vector<uint8_t>& Document, const std::string& DocumentName,
             const std::string& PanelPath, int64_t ChangedMs);
  // Removes this instance's copy, if any: the design was saved or its changes given up.
  void Remove();
  // Whether this instance has a copy on disk, and the file of its design (empty for none).
  bool HasCopy() const;
  std::string CopyPath() const;

  // The copies whose instances are gone, the most recent first. Each is held (its lock taken)
  // by this store until it is discarded, set aside or released, so that another instance does
  // not offer it meanwhile. A copy whose description cannot be read is set aside (renamed
  // *.damaged) and named in Damaged, never deleted.
  std::vector<TRecoveryCopy> Orphans(std::vector<std::string>* Damaged = nullptr);
  // Deletes a copy that the user discarded, or that has been restored.
  void Discard(const TRecoveryCopy& Copy);
  // Renames a copy that could not be read whole to *.damaged, out of the way of the next start
  // and never deleted; returns its document's new path.
  std::string SetAside(const TRecoveryCopy& Copy);
  // Lets go of a copy offered and kept for later.
  void Release(const TRecoveryCopy& Copy);

 private:
  std::string FFolder;
  std::string FId;
  std::unique_ptr<QLockFile> FLock;
  int FGeneration = 0;  // of this instance's document file
  std::string FCopy;    // this instance's document file now, if any
  std::map<std::string, std::unique_ptr<QLockFile>> FHeld;  // the copies offered, by id
};

}  // namespace qm
