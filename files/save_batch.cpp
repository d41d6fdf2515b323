// Saving many files with one flush of the disk for a group of them.

#include <map>
#include <set>
#include <utility>

#include "file_io.h"
#include "open_file.h"
#include "save_target.h"
#include "temporary_file.h"

namespace normaprofil::files {
namespace {

constexpr std::size_t descriptorReserve = 6;
constexpr std::size_t largestGroup = 1024;

// Whether a file may wait for the group's sync and rename: a regular file or
// none yet, that a replacement reaches and that the user may replace.
bool waits(const platform::Target& target) {
    return (target.kind == platform::TargetKind::missing || target.kind == platform::TargetKind::regular) &&
           target.writeRefusal == 0 && replacementReaches(target) && platform::mayReplace(target);
}

std::size_t groupSizeFor(std::size_t freeDescriptors) {
    return freeDescriptors <= descriptorReserve ? 1 : std::min(freeDescriptors - descriptorReserve, largestGroup);
}

}  // namespace

struct SaveBatch::Pending {
    Pending(const std::string& given, std::size_t tagGiven, platform::Target target)
        : path(given), tag(tagGiven), temporary(std::move(target)) {}

    std::string path;  // as the caller gave it
    std::size_t tag;
    TemporaryFile temporary;
};

struct SaveBatch::Folders {
    platform::HeldFolders held;
};

SaveBatch::SaveBatch(Failed failed)
    // One descriptor a waiting file, and room for the few that a load and a
    // save open for a moment.
    : failed_(std::move(failed)),
      folders_(std::make_unique<Folders>()),
      groupSize_(groupSizeFor(platform::freeDescriptors(largestGroup + descriptorReserve))) {}

SaveBatch::~SaveBatch() {
    try {
        finish();
    } catch (...) {
        // Nowhere to report from here; the temporary files are discarded.
    }
}

void SaveBatch::save(const std::vector<File>& unit, std::size_t tag) {
    platform::seeFileSizeLimitAsError();
    // Its folders are the ones that the batch's earlier saves there reached,
    // whatever became of their paths since.
    std::vector<platform::Target> targets(unit.size());
    bool mayWait = true;
    for (std::size_t k = 0; k < unit.size(); ++k) {
        auto code = platform::inspectTarget(unit[k].path, targets[k], &folders_->held);
        if (platform::causeOf(code) == Cause::tooManyOpenFiles && !pending_.empty()) {
            finish();
            code = platform::inspectTarget(unit[k].path, targets[k], &folders_->held);
        }
        if (code != 0) throw failed(Failure::create, unit[k].path, code);
        mayWait = mayWait && waits(targets[k]);
    }
    // The main file last, in both ways: waiting in the group, or at once.
    std::vector<std::unique_ptr<Pending>> prepared;
    for (std::size_t k = unit.size(); mayWait && k-- > 0;) {
        auto pending = std::make_unique<Pending>(unit[k].path, tag, targets[k]);
        TemporaryFile& temporary = pending->temporary;
        auto code = temporary.create();
        if (platform::causeOf(code) == Cause::tooManyOpenFiles && !pending_.empty()) {
            finish();
            code = temporary.create();
        }
        // The cases that saveFile writes in place, or refuses with its words.
        if (code != 0 || !temporary.carriesAll()) {
            mayWait = false;
            break;
        }
        if (const auto written = temporary.write(unit[k].bytes, true))
            throw failed(Failure::write, unit[k].path, written);
        prepared.push_back(std::move(pending));
    }
    if (!mayWait) {
        prepared.clear();
        for (std::size_t k = unit.size(); k-- > 0;) saveTo(unit[k].path, targets[k], unit[k].bytes);
        return;
    }
    if (!pending_.empty() && pending_.size() + prepared.size() > groupSize_) finish();
    for (auto& pending : prepared) pending_.push_back(std::move(pending));
    if (pending_.size() >= groupSize_) finish();
}

void SaveBatch::save(const std::string& path, std::string_view bytes, std::size_t tag) {
    save({File{path, [bytes](const ByteSink& sink) { sink(bytes); }}}, tag);
}

void SaveBatch::finish() {
    std::vector<std::unique_ptr<Pending>> group = std::move(pending_);
    pending_.clear();
    if (group.empty()) return;
    std::vector<platform::Handle> handles;
    for (const auto& p : group) handles.push_back(p->temporary.handle());
    if (const auto code = platform::syncTogether(handles.data(), handles.size())) {
        std::set<std::size_t> told;
        for (const auto& p : group) {
            p->temporary.discard();
            if (told.insert(p->tag).second) failed_(failed(Failure::write, p->path, code), p->tag);
        }
        return;
    }
    // A target of each folder whose entries changed: the folder held open,
    // or where the system holds none, the folder part of the target's path.
    std::map<std::pair<const void*, std::string>, const platform::Target*> folders;
    // The units of which a file could not take its place: their files that
    // follow (the main one last) stay where they were.
    std::set<std::size_t> failedUnits;
    // The renames of a group are one step for the termination signals: a
    // unit's files take their places all together, or none of them does.
    const platform::TerminationHeld held;
    for (const auto& p : group) {
        if (failedUnits.contains(p->tag)) {
            p->temporary.discard();
            continue;
        }
        if (const auto code = p->temporary.replaceTarget(false)) {
            p->temporary.discard();
            failedUnits.insert(p->tag);
            failed_(failed(Failure::create, p->path, code), p->tag);
            continue;
        }
        const platform::Target& target = p->temporary.target();
        const auto start = target.path.find_last_of(platform::pathSeparators);
        const std::string folderPath =
            target.folder || start == std::string::npos ? std::string() : target.path.substr(0, start);
        folders.emplace(std::pair{static_cast<const void*>(target.folder.get()), folderPath}, &target);
    }
    // One flush a folder makes every rename in it durable.
    for (const auto& [folder, target] : folders) platform::syncFolderOf(*target);
}

}  // namespace normaprofil::files
