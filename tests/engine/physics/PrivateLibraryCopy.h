#pragma once
// A private copy of the installed physics library file, opened so that its own calls bind to itself: the
// functions the engine defines again (tree updates, contact updates, the step's parts) run as the library
// wrote them there, for tests that compare ours with the library's bit for bit.
#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace physics_test {

class PrivateLibraryCopy {
public:
    // `librarySymbol`: any symbol of the library, to find its file; `tag` names the scratch folder.
    PrivateLibraryCopy(const char* librarySymbol, const std::string& tag) {
        Dl_info info{};
        const void* known = dlsym(RTLD_DEFAULT, librarySymbol);
        if (known == nullptr || dladdr(known, &info) == 0 || info.dli_fname == nullptr) return;
        m_Dir = std::filesystem::temp_directory_path() / (tag + "_" + std::to_string(getpid()));
        std::filesystem::create_directories(m_Dir);
        const std::filesystem::path copy = m_Dir / "libbox2d_copy.so";
        std::filesystem::copy_file(info.dli_fname, copy, std::filesystem::copy_options::overwrite_existing);
        m_Handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
    }
    ~PrivateLibraryCopy() {
        if (m_Handle) dlclose(m_Handle);
        if (!m_Dir.empty()) std::filesystem::remove_all(m_Dir);
    }
    PrivateLibraryCopy(const PrivateLibraryCopy&) = delete;
    PrivateLibraryCopy& operator=(const PrivateLibraryCopy&) = delete;

    void* Handle() const { return m_Handle; }
    template <typename F>
    F Symbol(const char* name) const {
        return m_Handle ? reinterpret_cast<F>(dlsym(m_Handle, name)) : nullptr;
    }

private:
    std::filesystem::path m_Dir;
    void* m_Handle = nullptr;
};

}  // namespace physics_test
