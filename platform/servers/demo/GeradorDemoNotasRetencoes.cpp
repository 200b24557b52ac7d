#include "servers/demo/GeradorDemoNotasRetencoes.h"

#include <cstring>
#include <random>
#include <stdexcept>
#include <vector>

#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/Armazem.h"
#include "servers/store/Consulta.h"
#include "win32/SqliteDb.h"

namespace {

constexpr std::uint64_t SEMENTE_NOTAS = 0x4E0F45ULL;
constexpr LONGLONG CENTAVO = 100;  // in CY units
constexpr BYTE LINHA_NOTA = 2;
constexpr BYTE LINHA_IRRF = 4;
constexpr BYTE LINHA_PIS = 7;
constexpr BYTE LINHA_COFINS = 8;
constexpr BYTE LINHA_CSLL = 10;
constexpr BYTE LINHA_PIS_COFINS_CSLL = 16;
constexpr BYTE BIT_IRRF = 0x01;
constexpr BYTE BIT_PIS_COFINS_CSLL = 0x08;
constexpr BYTE BIT_PIS = 0x10;
constexpr BYTE BIT_COFINS = 0x20;
constexpr BYTE BIT_CSLL = 0x40;

template <std::size_t N>
void Copia(char (&destino)[N], std::string_view texto)
{
  std::memset(destino, 0, N);
  std::memcpy(destino, texto.data(), std::min(texto.size(), N - 1));
}

// `centesimos` hundredths of a percent of `valor`, in whole cents.
LONGLONG Parte(LONGLONG valor, LONGLONG centesimos) { return valor * centesimos / 10000 / CENTAVO * CENTAVO; }

class NotasRetencoes {
 public:
  NotasRetencoes(const SqliteDb& db, std::string empresa) : db_(db), recPag_(db, empresa), empresa_(std::move(empresa))
  {
  }

  void Gera()
  {
    const WORD ano = TemPagarEm(2025) ? 2025 : 2026;
    CriteriosTitulos criterios;
    criterios.tipo = 'P';
    criterios.dataInicial = DataCompacta(1, 1, ano);
    criterios.dataFinal = DataCompacta(31, 12, ano);
    std::uint32_t nota = 7000;
    for (const REG_PONTEIRO_PS& chave : recPag_.SelecionaTitulos(criterios)) {
      std::optional<tagREG_RECPAGPS> lido = recPag_.LeTitulo(chave.mesAno, chave.numero);
      if (!lido || lido->quantidadeBaixas == 0 || lido->retencao == 'S')
        continue;
      Nota(*lido, chave, ++nota);
    }
  }

 private:
  bool TemPagarEm(WORD ano) const
  {
    CriteriosTitulos criterios;
    criterios.tipo = 'P';
    criterios.dataInicial = DataCompacta(1, 1, ano);
    criterios.dataFinal = DataCompacta(31, 12, ano);
    return !recPag_.SelecionaTitulos(criterios).empty();
  }

  LONGLONG Entre(LONGLONG minimo, LONGLONG maximo)
  {
    return minimo + static_cast<LONGLONG>(sorteio_() % static_cast<std::uint64_t>(maximo - minimo + 1));
  }

  static tagREG_VALORES_RECPAGPS Imposto(BYTE tipo, const char* codigo, LONGLONG valor, LONGLONG base,
                                         LONGLONG aliquota)
  {
    tagREG_VALORES_RECPAGPS linha{};
    linha.tipo = tipo;
    linha.valor.int64 = valor;
    linha.base.int64 = base;
    linha.aliquota.int64 = aliquota;
    Copia(linha.codigoImposto, codigo);
    linha.contabilizaNaBaixa = 'N';
    return linha;
  }

  void Nota(tagREG_RECPAGPS titulo, REG_PONTEIRO_PS chave, std::uint32_t numero)
  {
    const LONGLONG valor = titulo.valorTitulo.int64;
    std::vector<tagREG_VALORES_RECPAGPS> linhas(1);
    BYTE bits = 0;
    const auto acrescenta = [&](const tagREG_VALORES_RECPAGPS& linha, BYTE bit) {
      linhas.push_back(linha);
      bits |= bit;
    };
    // Income tax of 1,5 % on every other invoice; one in six without its code.
    const LONGLONG irrf = Entre(0, 1) == 0 ? Parte(valor, 150) : 0;
    if (irrf != 0)
      acrescenta(Imposto(LINHA_IRRF, Entre(0, 5) == 0 ? "" : "1708", irrf, valor, 15000), BIT_IRRF);
    const LONGLONG sorteado = Entre(0, 9);
    if (sorteado < 5) {  // jointly; one in five also fills the three taxes
      acrescenta(Imposto(LINHA_PIS_COFINS_CSLL, "5952", Parte(valor, 465), valor, 46500), BIT_PIS_COFINS_CSLL);
      if (sorteado == 0) {
        linhas.push_back(Imposto(LINHA_PIS, "5979", Parte(valor, 65), valor, 6500));
        linhas.push_back(Imposto(LINHA_COFINS, "5960", Parte(valor, 300), valor, 30000));
        linhas.push_back(Imposto(LINHA_CSLL, "5987", Parte(valor, 100), valor, 10000));
      }
    } else if (sorteado < 8) {  // one by one; one in three leaves the bases to the report
      const LONGLONG base = sorteado == 5 ? 0 : valor;
      acrescenta(Imposto(LINHA_PIS, "5979", Parte(valor, 65), base, 6500), BIT_PIS);
      acrescenta(Imposto(LINHA_COFINS, "5960", Parte(valor, 300), base, 30000), BIT_COFINS);
      acrescenta(Imposto(LINHA_CSLL, "5987", Parte(valor, 100), base, 10000), BIT_CSLL);
    }
    if (bits == 0)
      return;
    tagREG_VALORES_RECPAGPS& cabeca = linhas.front();
    cabeca.tipo = LINHA_NOTA;
    cabeca.valor.int64 = valor;
    cabeca.valorLiquido.int64 = valor;  // what the settlements pay, the taxes shared out over them
    cabeca.data = titulo.emissao;
    Copia(cabeca.numero, std::to_string(numero));
    Copia(cabeca.serie, "1");
    if (!recPag_.GravaValores(DonoValores::Titulo, chave, linhas, "Serviços prestados\n"))
      throw std::runtime_error("demo: the store refused an invoice");
    titulo.temValores = 'S';
    titulo.tipoRetencao |= bits;
    if (!recPag_.GravaTitulo(titulo, Complemento(chave)))
      throw std::runtime_error("demo: the store refused a title with an invoice");
  }

  std::string Complemento(REG_PONTEIRO_PS chave) const
  {
    Consulta consulta(db_, "SELECT complemento FROM titulo WHERE empresa = ? AND mesano = ? AND numero = ?", empresa_,
                      chave.mesAno, chave.numero);
    return consulta.Proxima() ? consulta.Blob(0) : std::string();
  }

  const SqliteDb& db_;
  ArmazemRecPag recPag_;
  std::string empresa_;
  std::mt19937_64 sorteio_{SEMENTE_NOTAS};
};

}  // namespace

void GeraNotasRetencoesDemo(const std::string& caminho, std::string_view empresa)
{
  const Armazem armazem(caminho, ModoArmazem::Gravacao);
  SqliteTransaction transacao(armazem.Db(), SqliteTransaction::Tipo::Escrita);
  NotasRetencoes(armazem.Db(), std::string(empresa)).Gera();
  if (!transacao.Commit())
    throw std::runtime_error("demo: the store refused the invoices with taxes withheld");
}
