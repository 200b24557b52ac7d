/*
 * Offers two import functions through the library table, driven by the RoteiroVirantes in force.
 * The table asks whether the library is present and looks up entries by name; both answers come
 * from the script, or are the full library when there is none. A call to an entry is packed into a
 * ChamadaVirantes, stored in the script and answered with its scripted number. The atomic pointer
 * selects the script, while the script's mutex guards its contents.
 */
#include "virantes/Virantes.h"

#include <atomic>
#include <string_view>

#include "win32/Bibliotecas.h"

namespace {

// The script in force; null when none lives.
std::atomic<RoteiroVirantes*> roteiroAtual{nullptr};

int Registra(ChamadaVirantes chamada)
{
  RoteiroVirantes* roteiro = roteiroAtual.load();
  return roteiro != nullptr ? roteiro->Chamada(std::move(chamada)) : 2;
}

int FazImportacaoCFRT(char tipo, CString empresa, WORD usuario, LONG sessao)
{
  return Registra({"FazImportacaoCFRT", tipo, std::string(static_cast<const char*>(empresa)), usuario, sessao});
}

int FazImportacaoMunicipios(CString empresa, WORD usuario, LONG sessao)
{
  return Registra({"FazImportacaoMunicipios", 0, std::string(static_cast<const char*>(empresa)), usuario, sessao});
}

// A name the script has dropped is refused before the known names are compared. An unknown name
// also gives null, with or without a script.
FARPROC Entrada(std::string_view nome)
{
  const RoteiroVirantes* roteiro = roteiroAtual.load();
  if (roteiro != nullptr && !roteiro->TemEntrada(std::string(nome)))
    return nullptr;
  if (nome == "FazImportacaoCFRT")
    return ComoEntrada(&FazImportacaoCFRT);
  if (nome == "FazImportacaoMunicipios")
    return ComoEntrada(&FazImportacaoMunicipios);
  return nullptr;
}

}  // namespace

void RegistraVirantes()
{
  // The presence test and the lookup read the current script when they run, so a script created
  // after registration still takes effect.
  RegistraBiblioteca(NOME_VIRANTES, {[] {
                                       const RoteiroVirantes* roteiro = roteiroAtual.load();
                                       return roteiro == nullptr || roteiro->Presente();
                                     },
                                     Entrada});
}

// The exchange installs this script and remembers the previous one in a single step. Scripts must
// end in reverse order of creation, or the destructor would put back the wrong one.
RoteiroVirantes::RoteiroVirantes() : anterior_(roteiroAtual.exchange(this)) {}

RoteiroVirantes::~RoteiroVirantes() { roteiroAtual.store(anterior_); }

void RoteiroVirantes::Ausente()
{
  const std::lock_guard trava(mutex_);
  ausente_ = true;
}

void RoteiroVirantes::SemEntrada(const std::string& entrada)
{
  const std::lock_guard trava(mutex_);
  semEntrada_.insert(entrada);
}

void RoteiroVirantes::Responde(int resposta)
{
  const std::lock_guard trava(mutex_);
  resposta_ = resposta;
}

std::vector<ChamadaVirantes> RoteiroVirantes::Chamadas() const
{
  const std::lock_guard trava(mutex_);
  return chamadas_;
}

bool RoteiroVirantes::Presente() const
{
  const std::lock_guard trava(mutex_);
  return !ausente_;
}

bool RoteiroVirantes::TemEntrada(const std::string& entrada) const
{
  const std::lock_guard trava(mutex_);
  return semEntrada_.count(entrada) == 0;
}

int RoteiroVirantes::Chamada(ChamadaVirantes chamada)
{
  const std::lock_guard trava(mutex_);
  chamadas_.push_back(std::move(chamada));
  return resposta_;
}
