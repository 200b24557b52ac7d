/*
 * Runs a file search as a snapshot: _findfirst splits the mask, collects and sorts the matching
 * names at once, and keeps them in a Busca under a new handle. _findnext only moves on through
 * that list, so files created later do not appear, while attributes, times and size are read from
 * the disk as each entry is handed out. A process-wide table owns the open searches until
 * _findclose, and its mutex lets threads share it. Failures are reported through errno.
 */
#include "win32/BuscaArquivos.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "win32/Caminhos.h"

namespace {

char Minuscula(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Windows wildcards, case-insensitive.
bool Casa(std::string_view padrao, std::string_view nome)
{
  if (padrao == "*.*" || padrao == "*")
    return true;
  // p and n walk pattern and name; estrela is the last '*' seen and retomada the place in the name
  // where matching resumes after it. On a mismatch the star takes one more character: "a*bc" on
  // "abbc" fails at the second 'b' with retomada 1, resumes at 2 and matches. Only the last star
  // needs retrying.
  std::size_t p = 0, n = 0, estrela = std::string_view::npos, retomada = 0;
  while (n < nome.size()) {
    if (p < padrao.size() && (padrao[p] == '?' || Minuscula(padrao[p]) == Minuscula(nome[n]))) {
      ++p;
      ++n;
    } else if (p < padrao.size() && padrao[p] == '*') {
      estrela = p++;
      retomada = n;
    } else if (estrela != std::string_view::npos) {
      p = estrela + 1;
      n = ++retomada;
    } else {
      return false;
    }
  }
  // The name is used up; what is left of the pattern may only be stars, which match an empty run,
  // as in "abc*" on "abc".
  while (p < padrao.size() && padrao[p] == '*')
    ++p;
  return p == padrao.size();
}

bool MenorSemCaixa(const std::string& a, const std::string& b)
{
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Minuscula(x) < Minuscula(y); });
}

struct Busca {
  std::string pasta;
  std::vector<std::string> nomes;
  std::size_t proximo = 0;
};

// The open searches of the process, by handle.
class TabelaBuscas {
 public:
  static TabelaBuscas& DoProcesso()
  {
    static TabelaBuscas tabela;
    return tabela;
  }
  std::intptr_t Abre(std::unique_ptr<Busca> busca)
  {
    const std::lock_guard trava(mutex_);
    // Counts up from 1, so a handle is never the -1 that reports failure and a closed one is not
    // given out again.
    const std::intptr_t handle = ++ultimo_;
    buscas_[handle] = std::move(busca);
    return handle;
  }
  // Runs `acao` on the search while it is held; false for an unknown handle.
  template <class Acao>
  bool Com(std::intptr_t handle, Acao&& acao)
  {
    const std::lock_guard trava(mutex_);
    const auto achada = buscas_.find(handle);
    if (achada == buscas_.end())
      return false;
    // Still under the lock, so no other thread can close the search meanwhile; acao must not call
    // the table, whose mutex is not recursive.
    acao(*achada->second);
    return true;
  }
  bool Fecha(std::intptr_t handle)
  {
    const std::lock_guard trava(mutex_);
    return buscas_.erase(handle) == 1;
  }

 private:
  std::mutex mutex_;
  std::intptr_t ultimo_ = 0;
  std::map<std::intptr_t, std::unique_ptr<Busca>> buscas_;
};

void Preenche(const std::string& pasta, const std::string& nome, _finddata_t& dados)
{
  dados = _finddata_t{};
  // Leaves the last byte as the zero set above, so the name is cut to 259 bytes and stays
  // terminated.
  const std::size_t tamanho = std::min(nome.size(), sizeof dados.name - 1);
  std::memcpy(dados.name, nome.data(), tamanho);
  struct stat estado {};
  // An entry that cannot be examined, such as a link without a target, is still reported, with its
  // name and zeros.
  if (::stat((pasta + "/" + nome).c_str(), &estado) != 0)
    return;
  dados.attrib = S_ISDIR(estado.st_mode) ? _A_SUBDIR : _A_NORMAL;
  if ((estado.st_mode & S_IWUSR) == 0)
    dados.attrib |= _A_RDONLY;
  dados.time_create = estado.st_ctime;
  dados.time_access = estado.st_atime;
  dados.time_write = estado.st_mtime;
  dados.size = estado.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<DWORD>(estado.st_size);
}

// The Linux folder and the name pattern of a mask.
bool DivideMascara(std::string_view mascara, std::string& pasta, std::string& padrao)
{
  const std::size_t barra = mascara.find_last_of("\\/:");
  padrao = std::string(barra == std::string_view::npos ? mascara : mascara.substr(barra + 1));
  if (barra == std::string_view::npos) {
    pasta.assign(1, '.');
    return true;
  }
  // Keeps the separator, so that "\x.txt" gives the root folder "\" and not an empty path, which
  // the mapping refuses.
  std::string parteWindows(mascara.substr(0, barra + 1));
  // "C:*.exe" is read as a mask in the drive's root: "C:" becomes "C:\".
  if (mascara[barra] == ':')
    parteWindows += '\\';
  const std::optional<std::string> linux = ParaCaminhoLinux(parteWindows);
  if (!linux)
    return false;
  pasta = linux->empty() ? "." : *linux;
  return true;
}

std::vector<std::string> NomesQueCasam(const std::string& pasta, const std::string& padrao)
{
  std::vector<std::string> nomes;
  std::error_code erro;
  std::filesystem::directory_iterator entradas(pasta, erro);
  if (erro)
    return nomes;
  for (const auto& entrada : entradas)
    if (std::string nome = entrada.path().filename().string(); Casa(padrao, nome))
      nomes.push_back(std::move(nome));
  std::sort(nomes.begin(), nomes.end(), MenorSemCaixa);
  // directory_iterator leaves out "." and "..", so they are added by hand, after the sort so as to
  // stay in front; inserting ".." first puts "." before it.
  for (const char* especial : {"..", "."})
    if (Casa(padrao, especial))
      nomes.insert(nomes.begin(), especial);
  return nomes;
}

bool ProximaEntrada(Busca& busca, _finddata_t& dados)
{
  if (busca.proximo >= busca.nomes.size())
    return false;
  Preenche(busca.pasta, busca.nomes[busca.proximo++], dados);
  return true;
}

}  // namespace

std::intptr_t _findfirst(const char* mascara, _finddata_t* dados)
{
  if (mascara == nullptr || dados == nullptr) {
    errno = EINVAL;
    return -1;
  }
  auto busca = std::make_unique<Busca>();
  std::string padrao;
  std::error_code erro;
  if (!DivideMascara(mascara, busca->pasta, padrao) || !std::filesystem::is_directory(busca->pasta, erro)) {
    errno = ENOENT;
    return -1;
  }
  busca->nomes = NomesQueCasam(busca->pasta, padrao);
  // The search enters the table only after its first entry is filled in, so a failed call leaves
  // no handle to close.
  if (!ProximaEntrada(*busca, *dados)) {
    errno = ENOENT;
    return -1;
  }
  return TabelaBuscas::DoProcesso().Abre(std::move(busca));
}

int _findnext(std::intptr_t handle, _finddata_t* dados)
{
  // Tells the end of the list apart from an unknown handle, for which Com does not run the action.
  bool achou = false;
  if (dados == nullptr ||
      !TabelaBuscas::DoProcesso().Com(handle, [&](Busca& busca) { achou = ProximaEntrada(busca, *dados); })) {
    errno = EINVAL;
    return -1;
  }
  if (!achou) {
    errno = ENOENT;
    return -1;
  }
  return 0;
}

int _findclose(std::intptr_t handle)
{
  if (!TabelaBuscas::DoProcesso().Fecha(handle)) {
    errno = EINVAL;
    return -1;
  }
  return 0;
}
