// The pending-cheque question of the treasury server: whether cheques of a
// CPF/CNPJ were returned or countermanded, still open (2) or since
// substituted or paid (1); 0 when none was.
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/store/TextoCampo.h"
#include "servers/tesouraria/HistoricoCheques.h"
#include "servers/tesouraria/ServidorTesouraria.h"

namespace {

constexpr BYTE CONTRA_ORDEM = 5;
constexpr BYTE DEVOLVIDO = 6;
constexpr WORD PENDENCIA_ATUAL = 2;
constexpr WORD PENDENCIA_PASSADA = 1;

bool Pendente(BYTE situacao) { return situacao == CONTRA_ORDEM || situacao == DEVOLVIDO; }

}  // namespace

HRESULT ServidorTesouraria::VerificaPendenciaCheque(REG_FILTRO_CHEQUES filtro, WORD* resposta)
{
  // Zeroed before the session call, so the caller reads 0 whatever result Atende returns.
  if (resposta != nullptr) *resposta = 0;
  const std::string documento(TextoDoCampo(filtro.cpfCnpj));
  // Only the length of the CPF/CNPJ goes into the call's arguments, not the number itself.
  return sessao_.Atende("VerificaPendenciaCheque", ArgumentosChamada("digitos", documento.size()), [&]() -> HRESULT {
    if (resposta == nullptr) return E_POINTER;
    // An empty number would otherwise match every cheque whose own CPF/CNPJ is blank.
    if (documento.empty()) return S_OK;
    const std::unordered_map<LONG, HistoricoCheque> historicos = LeHistoricosCheques(sessao_.Db(), sessao_.Empresa());
    Consulta consulta(sessao_.Db(), "SELECT ordem, imagem FROM cheque_terceiro WHERE empresa = ? ORDER BY ordem",
                      sessao_.Empresa());
    WORD achada = 0;
    // A past pendency does not end the search, because a later cheque may still be open. With a
    // first cheque now settled but once DEVOLVIDO, achada becomes 1; a second in CONTRA_ORDEM
    // raises it to 2 and the loop stops.
    while (consulta.Proxima() && achada != PENDENCIA_ATUAL) {
      const tagREG_CHEQUE_3PS cheque = RegistroSemTextos<tagREG_CHEQUE_3PS>(consulta.Vista(1));
      if (TextoDoCampo(cheque.cpfCnpj) != documento) continue;
      if (Pendente(cheque.situacao)) {
        achada = PENDENCIA_ATUAL;
        continue;
      }
      // Only a cheque not pending now gets here, so a match in its history means the pendency is
      // over. The histories are keyed by the cheque's ordem, column 0.
      const auto historico = historicos.find(static_cast<LONG>(consulta.Inteiro(0)));
      if (historico != historicos.end() &&
          std::any_of(historico->second.begin(), historico->second.end(),
                      [](const MudancaSituacaoCheque& mudanca) { return Pendente(mudanca.situacao); }))
        achada = PENDENCIA_PASSADA;
    }
    *resposta = achada;
    return S_OK;
  });
}
