#pragma once
// A small key-value file for credentials (the player token), readable and writable by the owner only
// (mode 0600), written atomically: a temporary file created with that mode, then renamed over the old
// one. Kept apart from the preference store, whose file has the ordinary mode. Main thread only.
#include <map>
#include <optional>
#include <string>

class CredentialStore {
public:
    static CredentialStore& Instance();

    // The store's file; JoinPath(DataPath(), "credentials.json") unless set. Setting it drops what is in
    // memory, so the next read loads the new file.
    void SetFilePath(const std::string& path);
    std::string FilePath() const;

    std::optional<std::string> Get(const std::string& key);
    // False (logged, never with the value) when the file could not be written.
    bool Set(const std::string& key, const std::string& value);
    bool Delete(const std::string& key);

private:
    void EnsureLoaded();
    bool Write();

    std::string m_Path;
    bool m_Loaded = false;
    std::map<std::string, std::string> m_Values;
};
