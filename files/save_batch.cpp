// Saving many files with one flush of the disk for a group of them.

#include <map>
#include <utility>

#include "file_io.h"
#include "open_file.h"
#include "save_target.h"
#include "temporary_file.h"

namespace normaprofil::files {
namespace {

constexpr std::size_t descriptorReserve = 6;
constexpr std::size_t largestGroup = 1024;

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

void SaveBatch::save(const std::string& path, const ByteSource& bytes, std::size_t tag) {
    platform::seeFileSizeLimitAsError();
    // Its folder is the one that the batch's earlier saves there reached,
    // whatever became of its path since.
    platform::Target target;
    auto code = platform::inspectTarget(path, target, &folders_->held);
    if (platform::causeOf(code) == Cause::tooManyOpenFiles && !pending_.empty()) {
        finish();
        code = platform::inspectTarget(path, target, &folders_->held);
    }
    if (code != 0) throw failed(Failure::create, path, code);
    const bool mayWait =
        (target.kind == platform::TargetKind::missing || target.kind == platform::TargetKind::regular) &&
        target.writeRefusal == 0 && replacementReaches(target) && platform::mayReplace(target);
    if (!mayWait) return saveTo(path, target, bytes);
    auto pending = std::make_unique<Pending>(path, tag, target);
    TemporaryFile& temporary = pending->temporary;
    code = temporary.create();
    if (platform::causeOf(code) == Cause::tooManyOpenFiles && !pending_.empty()) {
        finish();
        code = temporary.create();
    }
    // The cases that saveFile writes in place, or refuses with its words.
    if (code != 0 || !temporary.carriesAll()) {
        temporary.discard();
        return saveTo(path, target, bytes);
    }
    if (const auto written = temporary.write(bytes, true)) throw failed(Failure::write, path, written);
    pending_.push_back(std::move(pending));
    if (pending_.size() >= groupSize_) finish();
}

void SaveBatch::save(const std::string& path, std::string_view bytes, std::size_t tag) {
    save(
        path, [bytes](const ByteSink& sink) { sink(bytes); }, tag);
}

void SaveBatch::finish() {
    std::vector<std::unique_ptr<Pending>> group = std::move(pending_);
    pending_.clear();
    if (group.empty()) return;
    std::vector<platform::Handle> handles;
    for (const auto& p : group) handles.push_back(p->temporary.handle());
    if (const auto code = platform::syncTogether(handles.data(), handles.size())) {
        for (const auto& p : group) {
            p->temporary.discard();
            failed_(failed(Failure::write, p->path, code), p->tag);
        }
        return;
    }
    // A target of each folder whose entries changed: the folder held open,
    // or where the system holds none, the folder part of the target's path.
    std::map<std::pair<const void*, std::string>, const platform::Target*> folders;
    for (const auto& p : group) {
        if (const auto code = p->temporary.replaceTarget(false)) {
            p->temporary.discard();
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
