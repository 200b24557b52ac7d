/*
 * Serves library loads from one process-wide table that holds the built-in libraries by lower-case
 * file name and the loaded modules by handle. A load looks among the built-ins first and turns to
 * a shared object beside the program only when no built-in has the name. Each load makes its own
 * module object, whose address is the handle; entry lookups go through that handle until it is
 * freed. One mutex guards both maps, and the exported functions turn failures into last-error
 * codes.
 */
#include "win32/Bibliotecas.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "win32/Caminhos.h"
#include "win32/LastError.h"
#include "win32/Processos.h"

namespace {

// Lowers A to Z only, so the keys do not depend on the locale.
std::string Minusculas(std::string_view texto)
{
  std::string resultado(texto);
  for (char& c : resultado)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return resultado;
}

std::string_view NomeSemPasta(std::string_view nome)
{
  const std::size_t barra = nome.find_last_of("\\/:");
  return barra == std::string_view::npos ? nome : nome.substr(barra + 1);
}

BibliotecaEmbutida Shell32()
{
  return {[] { return true; },
          [](std::string_view entrada) {
            // Entry names match exactly, letter case included.
            return entrada == "ShellExecuteExA" ? ComoEntrada(&ShellExecuteExA) : nullptr;
          }};
}

// The file "X.so" beside the running program for "X.dll".
std::optional<std::string> ArquivoNaPastaPrograma(std::string_view nome)
{
  std::error_code erro;
  const std::filesystem::path programa = std::filesystem::read_symlink("/proc/self/exe", erro);
  if (erro)
    return std::nullopt;
  // replace_extension swaps the last extension or adds one: "Virantes.dll" and "Virantes" both
  // give "Virantes.so".
  const std::string arquivo = std::filesystem::path(std::string(nome)).replace_extension(".so").string();
  std::string caminho = NomeNaPastaLinux(programa.parent_path().string(), arquivo);
  // NomeNaPastaLinux answers a path even when nothing matches, so the file must be checked.
  if (!std::filesystem::is_regular_file(caminho, erro))
    return std::nullopt;
  return caminho;
}

struct ModuloCarregado {
  std::optional<BibliotecaEmbutida> embutida;
  void* dl = nullptr;

  ~ModuloCarregado()
  {
    // dl stays null for a built-in library, which has nothing to close.
    if (dl != nullptr)
      ::dlclose(dl);
  }
  FARPROC Entrada(const char* nome) const
  {
    if (embutida)
      return embutida->entrada(nome);
    return reinterpret_cast<FARPROC>(::dlsym(dl, nome));
  }
};

// The built-in libraries and the loaded modules of the process.
class TabelaBibliotecas {
 public:
  static TabelaBibliotecas& DoProcesso()
  {
    static TabelaBibliotecas tabela;
    return tabela;
  }

  void Registra(std::string nome, BibliotecaEmbutida biblioteca)
  {
    const std::lock_guard trava(mutex_);
    // The name must be a bare file name: Carrega strips the folder before it looks, so a key with
    // a folder would never be found.
    embutidas_[Minusculas(nome)] = std::move(biblioteca);
  }
  void Remove(std::string_view nome)
  {
    const std::lock_guard trava(mutex_);
    embutidas_.erase(Minusculas(nome));
  }

  HMODULE Carrega(std::string_view nomeCompleto)
  {
    const std::lock_guard trava(mutex_);
    const std::string_view nome = NomeSemPasta(nomeCompleto);
    auto modulo = std::make_unique<ModuloCarregado>();
    if (const auto achada = embutidas_.find(Minusculas(nome)); achada != embutidas_.end()) {
      // Runs under the lock, which is not recursive, so presente must not load, register or free a
      // library itself.
      if (!achada->second.presente())
        return nullptr;
      // A copy, so removing or replacing the table entry leaves this module's functions in place.
      modulo->embutida = achada->second;
    } else if (nome.size() == nomeCompleto.size()) {
      // Equal sizes mean that no folder was cut off; a name with a folder is served by the
      // built-ins alone.
      const std::optional<std::string> arquivo = ArquivoNaPastaPrograma(nome);
      // RTLD_NOW makes an unresolved function fail the load here instead of a later call.
      modulo->dl = arquivo ? ::dlopen(arquivo->c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
      if (modulo->dl == nullptr)
        return nullptr;
    } else {
      return nullptr;
    }
    // Taken before the move, which empties modulo; the object itself stays at the same address.
    const HMODULE handle = reinterpret_cast<HMODULE>(modulo.get());
    modulos_[handle] = std::move(modulo);
    return handle;
  }

  FARPROC Entrada(HMODULE handle, const char* nome, DWORD& erro)
  {
    const std::lock_guard trava(mutex_);
    const auto achado = modulos_.find(handle);
    if (achado == modulos_.end()) {
      erro = ERROR_INVALID_HANDLE;
      return nullptr;
    }
    const FARPROC endereco = nome != nullptr ? achado->second->Entrada(nome) : nullptr;
    erro = endereco != nullptr ? ERROR_SUCCESS : ERROR_PROC_NOT_FOUND;
    return endereco;
  }

  bool Libera(HMODULE handle)
  {
    const std::lock_guard trava(mutex_);
    // erase counts what it removed, so an unknown handle gives false; a removed module closes its
    // shared object in its destructor.
    return modulos_.erase(handle) == 1;
  }

 private:
  TabelaBibliotecas() { embutidas_["shell32.dll"] = Shell32(); }

  std::mutex mutex_;
  std::map<std::string, BibliotecaEmbutida> embutidas_;
  std::map<HMODULE, std::unique_ptr<ModuloCarregado>> modulos_;
};

}  // namespace

void RegistraBiblioteca(std::string nome, BibliotecaEmbutida biblioteca)
{
  TabelaBibliotecas::DoProcesso().Registra(std::move(nome), std::move(biblioteca));
}

void RemoveBiblioteca(std::string_view nome) { TabelaBibliotecas::DoProcesso().Remove(nome); }

HMODULE LoadLibraryA(LPCSTR nome)
{
  // A null name must not reach Carrega, since a string_view cannot be built from a null pointer.
  const HMODULE modulo = nome != nullptr ? TabelaBibliotecas::DoProcesso().Carrega(nome) : nullptr;
  if (modulo == nullptr)
    SetLastError(ERROR_MOD_NOT_FOUND);
  return modulo;
}

FARPROC GetProcAddress(HMODULE modulo, LPCSTR entrada)
{
  DWORD erro = ERROR_SUCCESS;
  const FARPROC endereco = TabelaBibliotecas::DoProcesso().Entrada(modulo, entrada, erro);
  if (endereco == nullptr)
    SetLastError(erro);
  return endereco;
}

BOOL FreeLibrary(HMODULE modulo)
{
  if (!TabelaBibliotecas::DoProcesso().Libera(modulo)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
