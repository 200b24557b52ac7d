/*
 * Builds the whole return as one string in a single pass over the beneficiaries. MontaArquivoDIRF
 * makes an EscritaDIRF for one call; its Monta writes the header, then each beneficiary's lines,
 * and a closing record whenever the code changes. Mes does two jobs: it formats a month's amounts
 * and adds them to m_somas, which FechaCodigo prints and clears. The input must therefore come
 * grouped by code, or one code would be closed more than once with partial sums.
 */
#include "reportserver/accounting/ArquivoDIRF.h"

#include <array>
#include <tuple>

#include "framework/Datas.h"
#include "reportserver/accounting/CamposDIRF.h"

namespace {

constexpr char FIM_LINHA[] = "\r\n";
// Far enough below zero that all three rounds in LinhasBeneficiario (-100, -99, -98) stay
// negative: the first writes the single line, the other two are skipped.
constexpr int KIND_UNICO = -100;

// The three monthly sums of a code: bases, deductions, tax withheld.
using SomasMes = std::array<LONGLONG, 3>;
using SomasCodigo = std::array<SomasMes, 12>;

class EscritaDIRF {
 public:
  EscritaDIRF(const DeclaranteDIRF& declarante, PeriodoDIRF periodo, const CTotaisRetencao& totais,
              const NotasGuardadas& notas)
      : m_declarante(declarante),
        m_periodo(periodo),
        m_totais(totais),
        m_notas(notas),
        m_cnpj(CampoNumero(ApenasDigitos(declarante.cnpj), 14)),
        m_primeiroMes(MontaMesAno(1, periodo.anoBase))
  {
  }

  // Moves m_texto out at the end, so an object serves one call.
  std::string Monta(const std::vector<BeneficiarioDIRF>& beneficiarios)
  {
    Registro(Cabecalho());
    // Points into `beneficiarios`, which must not change during the loop.
    const std::string* codigoAtual = nullptr;
    for (const BeneficiarioDIRF& beneficiario : beneficiarios) {
      if (codigoAtual != nullptr && *codigoAtual != beneficiario.codigo)
        FechaCodigo(*codigoAtual);
      codigoAtual = &beneficiario.codigo;
      LinhasBeneficiario(beneficiario);
    }
    // The last code has no successor to close it. With no beneficiaries this still writes a
    // closing record, with an empty code and a line count of 0.
    FechaCodigo(codigoAtual != nullptr ? *codigoAtual : std::string());
    return std::move(m_texto);
  }

 private:
  void Registro(const std::string& corpo)
  {
    m_texto += CampoNumero(++m_sequencia, 8);
    m_texto += corpo;
    m_texto += FIM_LINHA;
  }

  std::string Cabecalho() const
  {
    const DeclaranteDIRF& d = m_declarante;
    std::string corpo = "1" + m_cnpj + "DIRF" + CampoNumero(m_periodo.anoBase, 4) + "O1";
    corpo += d.tipoPessoa == 'F' ? "1" : "2";
    corpo += "00" + CampoNumero(m_periodo.anoBase + 1, 4) + "0";
    corpo += m_periodo.detalhado ? "0" : " ";
    corpo += CampoTexto(d.razaoSocial, 60);
    corpo += CampoNumero(ApenasDigitos(d.cpfResponsavel), 11);
    // 292 blanks. With the 8 digits of the sequence number, the header's fields add up to 730.
    corpo += std::string(37 + 14 + 241, ' ');
    corpo += CampoNumero(ApenasDigitos(d.cpfContato), 11);
    corpo += CampoTexto(d.nomeContato, 60);
    corpo += CampoNumero(ApenasDigitos(d.ddd), 4);
    corpo += CampoNumero(ApenasDigitos(d.telefone), 8);
    corpo += CampoNumero(ApenasDigitos(d.ramal), 6);
    corpo += CampoNumero(ApenasDigitos(d.fax), 8);
    corpo += CampoTexto(d.email, 50);
    corpo += std::string(177, ' ');
    corpo += "9";
    return corpo;
  }

  // The type-2 lines of one beneficiary and code, and its share of the
  // code's sums.
  void LinhasBeneficiario(const BeneficiarioDIRF& b)
  {
    const std::string prefixo = "2" + m_cnpj + CampoTexto(b.codigo, 4) + (b.tipoPessoa == 'F' ? "1" : "2") +
                                CampoNumero(ApenasDigitos(b.documento), 14) + CampoTexto(b.nome, 60);
    // Detailed natural persons get kinds 0, 1 and 2, where 1 and 2 depend on what was found;
    // everyone else gets one line.
    const int primeiro = m_periodo.detalhado && b.tipoPessoa == 'F' ? 0 : KIND_UNICO;
    bool temDeducoes = false;
    bool temCorrigido = false;
    for (int volta = 0; volta < 3; ++volta) {
      const int tipo = primeiro + volta;
      if (tipo < 0 && volta > 0)
        continue;
      // The flags are set by Mes while the kind 0 line is built, so that line has to come first.
      if (tipo == 1 && !temDeducoes)
        continue;
      if (tipo == 2 && !temCorrigido)
        break;
      std::string corpo = prefixo;
      for (WORD m = 0; m < 12; ++m)
        corpo += Mes(b, tipo, m, temDeducoes, temCorrigido);
      corpo += std::string(45, '0') + "0" + std::to_string(tipo < 0 ? 0 : tipo) + std::string(40, ' ') + "9";
      Registro(corpo);
      ++m_linhasCodigo;
    }
  }

  // The three amounts of month `m` on a line of kind `tipo`.
  std::string Mes(const BeneficiarioDIRF& b, int tipo, WORD m, bool& temDeducoes, bool& temCorrigido)
  {
    const WORD mesAno = static_cast<WORD>(m_primeiroMes + m);
    const TotalRetencao* total = m_totais.Procura(b.codigo, b.cfrt, mesAno);
    // A month without a total adds nothing to the sums, even when a stored invoice exists for it.
    if (total == nullptr)
      return std::string(45, '0');
    const auto nota = m_notas.find({mesAno, b.cfrt});
    const DeducoesNota partes = nota != m_notas.end() ? nota->second
                                                      : DeducoesNota{total->d1, total->d2, total->d3, total->d4};
    // Only the first line of a beneficiary adds to the sums; kinds 1 and 2 pass over the same
    // months and would count them again.
    if (tipo <= 0) {
      SomasMes& soma = m_somas[m];
      soma[0] += total->base.int64;
      soma[1] += nota != m_notas.end()
                     ? partes.d1.int64 + partes.d2.int64 + partes.d3.int64 + partes.d4.int64
                     : total->deducoes.int64;
      soma[2] += total->imposto.int64;
    }
    // Parts of either source make the extra line appear, but its amounts come from `partes` alone.
    const auto temParte = [](const DeducoesNota& p) { return p.d1.int64 != 0 || p.d2.int64 != 0 || p.d3.int64 != 0; };
    const DeducoesNota proprias{total->d1, total->d2, total->d3, total->d4};
    temDeducoes = temDeducoes || temParte(proprias) || temParte(partes);
    temCorrigido = temCorrigido || proprias.d4.int64 != 0 || partes.d4.int64 != 0;
    switch (tipo) {
      case 0:
        // The deductions column stays zero here because kind 1 carries the parts.
        return CampoCentavos(total->base) + CampoCentavos(CY{}) + CampoCentavos(total->imposto);
      case 1:
        return CampoCentavos(partes.d1) + CampoCentavos(partes.d2) + CampoCentavos(partes.d3);
      case 2:
        return CampoCentavos(partes.d4) + std::string(30, '0');
      default:
        return CampoCentavos(total->base) + CampoCentavos(total->deducoes) + CampoCentavos(total->imposto);
    }
  }

  // The count is of lines, not beneficiaries: one person with kinds 0 and 1 counts as 2. Count and
  // sums are cleared for the next code.
  void FechaCodigo(const std::string& codigo)
  {
    std::string corpo = "3" + m_cnpj + CampoTexto(codigo, 4) + CampoNumero(m_linhasCodigo, 8) + std::string(67, ' ');
    for (const SomasMes& soma : m_somas)
      for (const LONGLONG valor : soma)
        corpo += CampoCentavos(CY{.int64 = valor});
    corpo += std::string(45, '0') + std::string(42, ' ') + "9";
    Registro(corpo);
    m_linhasCodigo = 0;
    m_somas = {};
  }

  const DeclaranteDIRF& m_declarante;
  PeriodoDIRF m_periodo;
  const CTotaisRetencao& m_totais;
  const NotasGuardadas& m_notas;
  const std::string m_cnpj;
  const WORD m_primeiroMes;
  std::string m_texto;
  LONGLONG m_sequencia = 0;
  LONGLONG m_linhasCodigo = 0;
  SomasCodigo m_somas{};
};

}  // namespace

// The code comes first, which gives Monta the grouping it relies on. Punctuation in the document
// does not affect the order.
bool AntesNoArquivo(const BeneficiarioDIRF& a, const BeneficiarioDIRF& b)
{
  return std::forward_as_tuple(a.codigo, ApenasDigitos(a.documento), a.cfrt) <
         std::forward_as_tuple(b.codigo, ApenasDigitos(b.documento), b.cfrt);
}

std::string MontaArquivoDIRF(const DeclaranteDIRF& declarante, PeriodoDIRF periodo,
                             const std::vector<BeneficiarioDIRF>& beneficiarios, const CTotaisRetencao& totais,
                             const NotasGuardadas& notas)
{
  return EscritaDIRF(declarante, periodo, totais, notas).Monta(beneficiarios);
}
