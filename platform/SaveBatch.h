#pragma once
// A write group: from its making to the end of its scope, every write of the save store (and of
// the preference store that joined it) is held, then all are made together, all or nothing
// (platform/SaveJournal.h). A group made while another is open joins it: the outermost one makes
// the writes. Reads inside see the held values.
//
//     platform::SaveBatch batch(engine.Store());
//     ... several writes that belong together ...
//     // made here, when batch goes out of scope
#include "platform/SaveStore.h"

namespace platform {

class SaveBatch {
public:
    explicit SaveBatch(SaveStore& store) : _journal(&store.Journal()) { _journal->Open(); }
    ~SaveBatch() { _journal->Close(); }
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

private:
    SaveJournal* _journal;
};

}  // namespace platform
