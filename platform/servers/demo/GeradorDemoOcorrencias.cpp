#include "servers/demo/GeradorDemoOcorrencias.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureMovimento.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/Armazem.h"

namespace {

constexpr std::uint64_t SEMENTE_OCORRENCIAS = 0x0C0229E7C1A5ULL;
constexpr int PRORROGACOES = 3;

struct OcorrenciaDemo {
  BYTE tipo;
  const char* texto;
};

// The kinds after the extensions, one set per title in turn.
const std::vector<std::vector<OcorrenciaDemo>> SEQUENCIAS = {
    {{9, "Cliente negativado após 30 dias de atraso"}, {10, "Débito quitado: negativação retirada"},
     {13, "Retorno do banco: título liquidado"}, {7, "Cliente pediu boleto com novo endereço"}},
    {{3, "Baixa por inadimplência após cobrança judicial"}, {11, "Registro no EQUIFAX"},
     {12, "Baixa do registro no EQUIFAX"}},
    {{4, "Mercadoria devolvida: nota de devolução 5.112"}, {5, "Abatimento por avaria no transporte"},
     {8, "Variação cambial do contrato em dólar"}},
};

class Ocorrencias {
public:
  Ocorrencias(const std::string& caminho, std::string_view empresa)
      : caminho_(caminho), empresa_(empresa), sorteio_(SEMENTE_OCORRENCIAS)
  {
  }

  void Gera()
  {
    const std::vector<tagREG_RECPAGPS> titulos = TitulosCompensados();
    Fixture fixture(caminho_, empresa_);
    for (std::size_t i = 0; i < titulos.size(); ++i) {
      const tagREG_RECPAGPS& titulo = titulos[i];
      WORD data = titulo.emissao;
      if (i == 0)
        for (int p = 0; p < PRORROGACOES; ++p) {
          data = Depois(data, titulo.vencimento);
          const std::string texto = "Prorrogação " + std::to_string(p + 1) + " a pedido do cliente";
          fixture.Ocorrencia(titulo, 1, NovaOcorrencia(1, data), texto);
        }
      for (const OcorrenciaDemo& ocorrencia : SEQUENCIAS[i % SEQUENCIAS.size()]) {
        data = Depois(data, HojeDemo());
        fixture.Ocorrencia(titulo, ocorrencia.tipo, NovaOcorrencia(ocorrencia.tipo, data), ocorrencia.texto);
      }
    }
    if (!fixture.Conclui()) throw std::runtime_error("demo: the store refused the occurrences of titles");
  }

private:
  // The receivable of each compensation, at most one per kind set.
  std::vector<tagREG_RECPAGPS> TitulosCompensados() const
  {
    const Armazem armazem(caminho_);
    if (!armazem.Aberto()) throw std::runtime_error("demo: the store could not be opened for the occurrences");
    const ArmazemRecPag recPag(armazem.Db(), empresa_);
    std::vector<tagREG_RECPAGPS> titulos;
    for (LONG numero = 1; titulos.size() < SEQUENCIAS.size(); ++numero) {
      const std::vector<REG_PONTEIRO_PS> lado = recPag.LeOperacao(TipoOperacao::Compensacao, numero, LadoOperacao::Segundo);
      if (lado.empty()) break;
      const std::optional<tagREG_BAIXAPS> baixa = recPag.LeBaixa(lado.front().mesAno, lado.front().numero);
      if (!baixa) continue;
      const std::optional<tagREG_RECPAGPS> titulo = recPag.LeTitulo(baixa->mesAno, baixa->numeroTitulo);
      if (titulo && titulo->tipo == 'R') titulos.push_back(*titulo);
    }
    return titulos;
  }

  // A day 1 to 10 days after `data`, not beyond `limite` (unless `data` is).
  WORD Depois(WORD data, WORD limite)
  {
    const WORD dia = static_cast<WORD>(data + std::uniform_int_distribution<int>(1, 10)(sorteio_));
    return std::max(data, std::min(dia, limite));
  }

  const std::string caminho_;
  const std::string empresa_;
  std::mt19937_64 sorteio_;
};

}  // namespace

void GeraOcorrenciasDemo(const std::string& caminho, std::string_view empresa, TamanhoDemo tamanho)
{
  if (tamanho == TamanhoDemo::Tiny) return;
  Ocorrencias(caminho, empresa).Gera();
}
